// The shared reward tile: what each status shows, the parts' own switches, and a missing item.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MainLoop.h"
#include "engine/Material.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "ui/DailyRewardItemView.h"
#include "ui/UiStyle.h"

namespace ok::test {
namespace {

// The fixture's members are built before SetUp runs and destroyed after TearDown, so the tile
// already exists when MainLoop::ResetAll is first called. Members initialise in declaration order,
// and tile needs parent to be there to build into, so parent must stay above it.
struct RewardTile : ::testing::Test {
    void SetUp() override { MainLoop::ResetAll(); }
    void TearDown() override { MainLoop::ResetAll(); }
    GameObject parent{"Tiles"};
    DailyRewardItemView& tile = DailyRewardItemView::Build(parent, "Tile", {0, 0}, {200, 240}, -1, true);
};

TEST_F(RewardTile, EachStatusShowsItsForm) {
    // One row is the whole look of a status. Collected and Current share the green background and
    // differ in mark, opacity and claimability; Unavailable alone is grey and desaturated.
    struct Case {
        DailyRewardItemStatus status;
        bool mark;
        float opacity;
        bool desaturated;
        float iconSaturation;
        bool claimable;
        bool green;
    };
    const Case cases[] = {
        {DailyRewardItemStatus::Collected, true, 0.5f, false, 1.0f, false, true},
        {DailyRewardItemStatus::Unavailable, false, 1.0f, true, 0.3f, false, false},
        {DailyRewardItemStatus::Current, false, 1.0f, false, 1.0f, true, true},
    };
    const DailyRewardItem item{ItemType::HardCurrency, 0, 25, 3};
    // Every status after every other, so no part of one form lingers into the next.
    for (const Case& before : cases) {
        // Three statuses after three give nine pairs, including a status set twice in a row.
        for (const Case& c : cases) {
            tile.SetData(&item, before.status);
            // The checks below read the result of this second call; the first only leaves an
            // earlier form to be overwritten.
            tile.SetData(&item, c.status);
            const auto label = ::testing::Message() << static_cast<int>(before.status) << "->" << static_cast<int>(c.status);
            EXPECT_EQ(tile.CollectedMarkShown(), c.mark) << label;
            EXPECT_FLOAT_EQ(tile.Opacity(), c.opacity) << label;
            // The fade has to reach the image's own alpha, not only the value the tile reports.
            EXPECT_FLOAT_EQ(tile.GetGameObject().GetComponent<Image>()->color.a, c.opacity) << label;
            EXPECT_EQ(tile.BackgroundDesaturated(), c.desaturated) << label;
            // The background loses all its saturation when Unavailable, while the icon keeps 0.3,
            // so the two materials are checked separately.
            EXPECT_FLOAT_EQ(tile.GetGameObject().GetComponent<Material>()->GetFloat("_Saturation", 1.0f),
                            c.desaturated ? 0.0f : 1.0f) << label;
            EXPECT_FLOAT_EQ(tile.IconSaturation(), c.iconSaturation) << label;
            EXPECT_FLOAT_EQ(tile.IconImage()->GetGameObject().GetComponent<Material>()->GetFloat("_Saturation", 1.0f),
                            c.iconSaturation) << label;
            EXPECT_EQ(tile.IsClaimable(), c.claimable) << label;
            EXPECT_EQ(tile.GetGameObject().Find("Burst")->ActiveSelf(), c.claimable) << label;
            EXPECT_EQ(tile.GetGameObject().Find("Badge")->ActiveSelf(), c.claimable) << label;
            EXPECT_EQ(tile.TileButton()->CanBePressed(), c.claimable) << label;
            // The icon is animated only while claimable. Going from Current to Collected must
            // therefore end its tweens, and Current after Current must still leave at least one.
            EXPECT_EQ(Tweens::Get().CountFor(tile.IconImage()->GetGameObject()) > 0, c.claimable) << label;
            EXPECT_EQ(tile.BackgroundGreen(), c.green) << label;
            const Color expected = c.green ? UiStyle::DailyRewardGreen : UiStyle::DailyRewardGrey;
            EXPECT_FLOAT_EQ(tile.GetGameObject().GetComponent<Image>()->color.g, expected.g) << label;
        }
    }
}

TEST_F(RewardTile, OnlyAClaimableTilesButtonCollects) {
    int collected = 0;
    // The callback hands over the pressed tile itself, so one handler can serve several tiles.
    tile.onCollect = [&](DailyRewardItemView& pressed) {
        EXPECT_EQ(&pressed, &tile);
        ++collected;
    };
    const DailyRewardItem item{ItemType::Chest, static_cast<int>(ChestType::Small), 1, 2};
    tile.SetData(&item, DailyRewardItemStatus::Unavailable);
    // Press reports whether the press was accepted. Only the Current press may be, and the count
    // of 1 at the end shows that the two refused presses never reached onCollect.
    EXPECT_FALSE(tile.TileButton()->Press());
    tile.SetData(&item, DailyRewardItemStatus::Current);
    EXPECT_TRUE(tile.TileButton()->Press());
    tile.SetData(&item, DailyRewardItemStatus::Collected);
    EXPECT_FALSE(tile.TileButton()->Press());
    EXPECT_EQ(collected, 1);
}

TEST_F(RewardTile, TheAmountShowsOnlyForMoreThanOneAndTheIconFollowsTheItem) {
    struct Case {
        DailyRewardItem item;
        const char* sprite;
        const char* amount;  // null: hidden
    };
    // Amounts of 0 and 1 both hide the text, and 12500 gains a thousands separator to read
    // "12,500".
    const Case cases[] = {
        {{ItemType::HardCurrency, 0, 5, 1}, "ui/RainbowCookie", "5"},
        {{ItemType::Cupcakes, 0, 10, 4}, "ui/Cupcake", "10"},
        {{ItemType::Chest, static_cast<int>(ChestType::Medium), 1, 7}, "ui/Chest", nullptr},
        {{ItemType::HardCurrency, 0, 0, 1}, "ui/RainbowCookie", nullptr},
        {{ItemType::HardCurrency, 0, 12500, 1}, "ui/RainbowCookie", "12,500"},
    };
    for (const Case& c : cases) {
        tile.ShowItem(c.item);
        EXPECT_EQ(tile.IconImage()->spriteId, c.sprite);
        EXPECT_EQ(tile.AmountText()->GetGameObject().ActiveSelf(), c.amount != nullptr) << c.item.amount;
        // A hidden amount's text is left unchecked, since nobody sees it.
        if (c.amount != nullptr) {
            EXPECT_EQ(tile.AmountText()->value, c.amount);
        }
        EXPECT_EQ(tile.Item(), c.item);
    }
    tile.SetDayLabel(9);
    EXPECT_EQ(tile.DayLabelText()->value, "Day 9");
    EXPECT_EQ(tile.Index(), -1);
    // The index is whatever Build was given: -1 for the fixture's tile, 3 for this one.
    EXPECT_EQ(DailyRewardItemView::Build(parent, "DaySeven", {0, 0}, {100, 100}, 3).Index(), 3);
}

TEST_F(RewardTile, AMissingItemIsLoggedAndLeavesTheTileAsItWas) {
    const DailyRewardItem item{ItemType::Cupcakes, 0, 5, 2};
    // Starting from Current makes a partial change visible: had the null call applied Collected,
    // the mark would be on and the tile no longer claimable.
    tile.SetData(&item, DailyRewardItemStatus::Current);
    LogCapture log;
    tile.SetData(nullptr, DailyRewardItemStatus::Collected);
    EXPECT_TRUE(log.Has(LogLevel::Error, "dailyRewardItem is null."));
    EXPECT_TRUE(tile.IsClaimable());
    EXPECT_FALSE(tile.CollectedMarkShown());
    EXPECT_EQ(tile.Item(), item);
}

}  // namespace
}  // namespace ok::test
