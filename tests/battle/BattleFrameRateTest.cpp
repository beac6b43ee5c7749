// The player's 30-fps choice holds from the set-up of every battle, the first of a session too,
// for whoever drives the frames.
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "ui/settings/SettingsManager.h"

namespace ok::test {
namespace {

class BattleFrameRate : public BattleFixture {
protected:
    void TearDown() override {
        SettingsManager::Get().SetFrameRateSink(nullptr);
        BattleFixture::TearDown();
    }
    std::vector<int> rates;
};

TEST_F(BattleFrameRate, ASavedThirtyFpsChoiceRunsTheNextBattleAtThirtyFromItsSetUp) {
    data_.Write("settingsdata", R"({"version": 1, "musicMode": true, "soundMode": true, "graphicsMode": true,
                                    "sixtyFPSMode": false})");
    LoadBattle();
    // The window opens its frame loop after the set-up: it still hears the saved rate.
    SettingsManager::Get().SetFrameRateSink([this](int fps) { rates.push_back(fps); });
    ASSERT_FALSE(rates.empty());
    EXPECT_EQ(rates.back(), 30);

    rates.clear();
    LoadBattle();
    ASSERT_FALSE(rates.empty()) << "and so does every later one";
    EXPECT_EQ(rates.back(), 30);
}

}  // namespace
}  // namespace ok::test
