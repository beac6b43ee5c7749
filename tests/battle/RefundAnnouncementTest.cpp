// The rainbow cookies a migration refunded are announced once, a little after the player is back
// and only when nothing else is open.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/Battle.h"
#include "economy/Resources.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Preferences.h"
#include "ui/RefundPanel.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

class RefundAnnouncementTest : public BattleFixture {
protected:
    static Popup& Panel() { return *UIManager::Get().GetRefundPanel(); }
    static std::string Description() {
        const Text* text = static_cast<RefundPanel&>(Panel()).DescriptionText();
        return text != nullptr ? text->value : "";
    }
    static void Press(std::string_view name) {
        GameObject* object = Panel().GetGameObject().Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<Button>()->OnClick.Invoke();
    }
    static int Pending() { return Preferences::Get().GetInt(RefundPanel::RefundedKey); }
};

// A version-88 device with two cards whose copies allow level 4 (3 + 5 + 10 paid for each).
TEST_F(RefundAnnouncementTest, AMigratedRefundIsCreditedBeforeTheBattleLoadsAndToldAfterFiveSeconds) {
    data_.Write("app_version", R"({"version": 1, "app_version": 88})");
    data_.Write("hard", R"({"version": 1, "hard": 14})");
    data_.Write("data2", R"({"version": 1, "cards": [
        {"cardCategory": 0, "itemType": 0, "itemPropertyType": 0, "count": 4, "level": 4},
        {"cardCategory": 0, "itemType": 1, "itemPropertyType": 1, "count": 5, "level": 4}]})");
    LoadBattle();
    EXPECT_EQ(Resources::Get().Hard, 14u + 36u);

    RunSeconds(4.8f);
    EXPECT_FALSE(Panel().IsVisible());
    RunSeconds(0.4f);
    ASSERT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Description(), "You got +36 rainbow cookies from price changes!");
    EXPECT_EQ(Pending(), 0);

    RunSeconds(0.5f);
    Press("OkButton");
    RunSeconds(1.0f);
    EXPECT_FALSE(Panel().IsVisible());
    // Told once: neither this battle nor the next one shows it again.
    LoadBattle();
    RunSeconds(6.0f);
    EXPECT_FALSE(Panel().IsVisible());
}

TEST_F(RefundAnnouncementTest, ItWaitsForTheOpenPanelAndItsCloseButtonHidesIt) {
    Preferences::Get().SetInt(RefundPanel::RefundedKey, 1234);
    LoadBattle();
    Popup* settings = UIManager::Get().GetSettingsPanel();
    settings->ShowWithoutTriggeringAnimation();
    RunSeconds(6.0f);
    EXPECT_FALSE(Panel().IsVisible());
    EXPECT_EQ(Pending(), 1234);

    settings->HideWithoutTriggeringAnimation();
    RunSeconds(0.2f);
    EXPECT_FALSE(Panel().IsVisible());  // the settings are still on their way out
    RunSeconds(0.5f);
    ASSERT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Description(), "You got +1,234 rainbow cookies from price changes!");
    RunSeconds(0.5f);
    Press("CloseButton");
    RunSeconds(1.0f);
    EXPECT_FALSE(Panel().IsVisible());
}

}  // namespace
}  // namespace ok::test
