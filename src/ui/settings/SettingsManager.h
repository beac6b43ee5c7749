#pragma once
// Holds the player's switches (music, sound effects, graphics, 60 frames per second), keeps them
// in "settingsdata" and applies them: the effect and music levels through the audio manager, the
// frame rate through whoever drives the frames (the app installs a frame-rate sink).
//
// The switches live as long as the app: they are read at each battle set-up (Setup) and written
// at each toggle. The levels and the frame rate are applied at set-up and after each toggle only.
#include <functional>
#include <string_view>

#include "ui/settings/SettingType.h"
#include "ui/settings/SettingsData.h"

namespace ok {

class LocalStorage;

class SettingsManager {
public:
    using SettingsData = ok::SettingsData;
    static constexpr int DataVersion = 1;
    static constexpr std::string_view DataFilename = "settingsdata";
    static constexpr float SoundOnDb = 0.0f;
    static constexpr float SilenceDb = -80.0f;

    static SettingsManager& Get();
    // A fresh manager with every switch on (tests).
    static void Reset();

    bool initialized = false;
    LocalStorage* localStorage = nullptr;  // set by the battle
    bool musicMode = true;
    bool soundMode = true;
    bool graphicsMode = true;
    bool sixtyFPSMode = true;

    void Init() { initialized = true; }
    // The battle set-up: Init, the storage, Load, and the frame rate.
    void Setup(LocalStorage* storage);
    void Load();
    void Save();
    void ToggleSetting(SettingType type);
    bool GetSetting(SettingType type) const;

    int TargetFrameRate() const { return sixtyFPSMode ? 60 : 30; }
    // Receives the target frame rate whenever it is applied (the app's clock or window), and at
    // once: a window opened after the battle's set-up still runs at the saved rate.
    void SetFrameRateSink(std::function<void(int)> sink);
    void ApplyFrameRate();
    // The effect and music levels of the switches, on the audio manager if there is one.
    void ApplyVolumes();

private:
    std::function<void(int)> frameRateSink_;
};

}  // namespace ok
