// The statistics popup: the play time in its largest units and the first tower's date.
#include <gtest/gtest.h>

#include "meta/StatsManager.h"
#include "ui/StatsPanel.h"

namespace ok::test {
namespace {

TEST(StatsPanelText, PlayTimeStartsAtItsLargestUnitWithoutPadding) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {{0.0f, "0s"},        {59.9f, "59s"},         {60.0f, "1m 0s"},
                          {3725.0f, "1h 2m 5s"}, {183845.0f, "2d 3h 4m 5s"}, {-4.0f, "0s"}};
    for (const Case& c : cases) EXPECT_EQ(StatsPanel::FormatPlayTime(c.seconds), c.text) << c.seconds;
}

TEST(StatsPanelText, AFreshGameHasNoFirstTower) {
    StatsManager::Reset();
    EXPECT_EQ(StatsPanel::FirstTowerText(), "Never");
}

}  // namespace
}  // namespace ok::test
