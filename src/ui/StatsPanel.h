#pragma once
// The statistics popup, opened from the settings: every lifetime counter, the time played and
// the date of the first tower, refreshed every frame while it shows.
//
// Lives on the "StatsPanel" object of the popup container. Its texts, found by name when it
// wakes: one per counter ("WavesCompletedText", "EnemiesKilledText", ...; see Rows), "TimerText"
// and "FirstTowerText". Any of them may be missing.
#include <array>
#include <string>
#include <string_view>

#include "engine/ObjectRef.h"
#include "engine/Text.h"
#include "meta/StatType.h"
#include "ui/PanelPopup.h"

namespace ok {

class StatsPanel : public PanelPopup {
public:
    struct Row {
        StatType type;
        std::string_view textName;
        std::string_view caption;
    };
    // The counters in the order the panel lists them.
    static constexpr std::array<Row, kStatTypeCount> Rows{{
        {StatType::WavesCompleted, "WavesCompletedText", "Waves completed"},
        {StatType::EnemiesKilled, "EnemiesKilledText", "Enemies defeated"},
        {StatType::TowersUpgraded, "TowersUpgradedText", "Towers upgraded"},
        {StatType::SuperchargesUsed, "SuperchargesUsedText", "Supercharges used"},
        {StatType::ChestsOpened, "ChestsOpenedText", "Chests opened"},
        {StatType::AdsWatched, "AdsWatchedText", "Adverts watched"},
        {StatType::HighestTowerLevel, "HighestTowerLevelText", "Highest tower level"},
        {StatType::Prestiges, "PrestigesText", "Prestiges"},
        {StatType::Drones, "DronesText", "Drones caught"},
        {StatType::HighestWave, "HighestWaveText", "Highest wave"},
    }};
    static constexpr std::string_view TimerTextName = "TimerText";
    static constexpr std::string_view FirstTowerTextName = "FirstTowerText";

    StatsPanel();

    void Awake() override;
    void Show() override;
    // The texts from the statistics as they are now.
    void Refresh();

    // "2d 3h 4m 5s", "1h 2m 5s", "4m 5s" or "5s": the largest unit first, nothing padded.
    [[nodiscard]] static std::string FormatPlayTime(float seconds);
    // The date of the first tower, or "Never".
    [[nodiscard]] static std::string FirstTowerText();

private:
    std::array<Ref<Text>, kStatTypeCount> counterTexts_{};
    Ref<Text> timerText_;
    Ref<Text> firstTowerText_;
    bool wiredStats_ = false;
};

}  // namespace ok
