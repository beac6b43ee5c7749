/*
 * Checks the aiming mode selector and how the selected tower is kept. Modes are first toggled
 * directly on a tower, then through the selector's arrows, which act on the tower selected in the
 * UIManager. The selector takes up a new selection or mode when a frame runs, so the tests select,
 * run a frame and then read the label and the arrows.
 */
#include <gtest/gtest.h>

#include "ui/panels/PanelsTestWorld.h"

namespace ok::test {
namespace {

TEST_F(PanelsTestWorld, TargetArrowsCycleTheFourAimingModes) {
    BuildWithPanels();
    Tower* tower = towers->CreateTower(TowerType::CookieJar, {0.0f, 1.0f}, false, false);
    ASSERT_NE(tower, nullptr);
    // Forwards the order is First, Last, Strong, Weak and round to First again. All lies outside
    // the cycle and stays as it is in both directions.
    struct Case {
        TowerTargetMode from;
        int direction;
        TowerTargetMode to;
    } const cases[] = {
        {TowerTargetMode::Weak, +1, TowerTargetMode::First},   {TowerTargetMode::Strong, +1, TowerTargetMode::Weak},
        {TowerTargetMode::Weak, -1, TowerTargetMode::Strong},  {TowerTargetMode::Last, -1, TowerTargetMode::First},
        {TowerTargetMode::All, +1, TowerTargetMode::All},      {TowerTargetMode::All, -1, TowerTargetMode::All},
    };
    for (const Case& c : cases) {
        tower->TargetMode = c.from;
        TargetPriority::ToggleTargetMode(*tower, c.direction);
        EXPECT_EQ(tower->TargetMode, c.to) << static_cast<int>(c.from) << " " << c.direction;
    }

    TargetPriority* selector = TargetPriority::Get();
    ASSERT_NE(selector, nullptr);
    selector->GetGameObject().SetActive(true);
    UIManager::Get().SetSelectedTower(tower);
    tower->TargetMode = TowerTargetMode::First;
    // The selector needs a frame to show the mode set on the tower just before.
    ui->Frames(1);
    EXPECT_EQ(selector->towerTargetModeText->value, "First");
    const char* expected[] = {"Last", "Strong", "Weak", "First"};
    for (const char* name : expected) {
        // These are real taps at the arrow's centre on the canvas, so the arrow must be reachable
        // and not merely present.
        ui->TapCanvas(selector->rightButton->GetComponent<RectTransform>()->CanvasRect().Center());
        EXPECT_EQ(selector->towerTargetModeText->value, name);
    }
    ASSERT_TRUE(ui->scene->FindButton("LeftButton")->Press());
    EXPECT_EQ(tower->TargetMode, TowerTargetMode::Weak);
    // Four taps on the right and one press on the left; the direct toggles above made no sound.
    EXPECT_EQ(ui->SoundCount("ButtonToggle"), 5);
}

TEST_F(PanelsTestWorld, TowersHittingEverythingShowNoArrows) {
    BuildWithPanels();
    for (TowerType kind : {TowerType::Mixer, TowerType::Scale, TowerType::Cake}) {
        Tower* tower = towers->CreateTower(kind, {0.0f, 1.0f}, false, false);
        ASSERT_NE(tower, nullptr);
        // The mode is All from creation, without anyone setting it.
        EXPECT_EQ(tower->TargetMode, TowerTargetMode::All);
        TargetPriority* selector = TargetPriority::Get();
        selector->GetGameObject().SetActive(true);
        UIManager::Get().SetSelectedTower(tower);
        ui->Frames(1);
        EXPECT_FALSE(selector->leftButton->ActiveSelf());
        EXPECT_FALSE(selector->rightButton->ActiveSelf());
        EXPECT_EQ(selector->towerTargetModeText->value, "All");
    }
    // The selector is the one whose arrows were just hidden, so selecting a jar has to bring them
    // back.
    Tower* jar = towers->CreateTower(TowerType::CookieJar, {1.0f, 1.0f}, false, false);
    UIManager::Get().SetSelectedTower(jar);
    ui->Frames(1);
    EXPECT_TRUE(TargetPriority::Get()->leftButton->ActiveSelf());
}

TEST_F(PanelsTestWorld, TheSelectedTowerStandsInFrontOfItsNeighbours) {
    BuildWithPanels();
    Tower* a = towers->CreateTower(TowerType::CookieJar, {0.0f, 1.0f}, false, false);
    Tower* b = towers->CreateTower(TowerType::CookieJar, {1.0f, 1.0f}, false, false);
    // The depth is the local z of the tower's view: -2 while selected and 0 otherwise.
    auto depth = [](Tower* t) { return t->TowerView->GetGameObject().GetTransform().LocalPosition().z; };
    UIManager::Get().SetSelectedTower(a);
    EXPECT_FLOAT_EQ(depth(a), -2.0f);
    UIManager::Get().SetSelectedTower(b);
    EXPECT_FLOAT_EQ(depth(a), 0.0f);
    EXPECT_FLOAT_EQ(depth(b), -2.0f);
    // A sold tower is simply forgotten.
    towers->SellTower(b);
    EXPECT_EQ(UIManager::Get().GetSelectedTower(), nullptr);
    ui->Frames(1);
    // Clearing with nothing selected is allowed.
    UIManager::Get().ClearSelectedTower();
}

}  // namespace
}  // namespace ok::test
