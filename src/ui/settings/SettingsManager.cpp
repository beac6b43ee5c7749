/*
 * Keeps one settings object in a session slot, fills it from storage and pushes its values
 * outward. Setup takes the storage pointer, loads the record over the switches and applies the
 * frame rate. A toggle flips one switch, then saves the whole record and reapplies the volumes and
 * the frame rate. The audio manager can also pull the sound and music switches through a hook
 * installed when the object is first made. Without storage, loading and saving do nothing and the
 * switches live in memory only.
 */
#include "ui/settings/SettingsManager.h"

#include "core/SessionSlot.h"

#include <memory>

#include "audio/AudioManager.h"
#include "persistence/LocalStorage.h"
#include "platform/Log.h"

namespace ok {

namespace {
std::unique_ptr<SettingsManager>& Instance() {
    static SessionSlot<SettingsManager> slot;
    auto& settings = *slot;
    if (!settings) {
        settings = std::make_unique<SettingsManager>();
        // The hook calls Get each time it runs instead of capturing the object, so it still reads
        // the current switches after Reset has replaced the manager.
        AudioManager::switchesSource() = [] {
            const SettingsManager& current = SettingsManager::Get();
            return AudioManager::SoundSwitches{current.soundMode, current.musicMode};
        };
    }
    return settings;
}
}  // namespace

SettingsManager& SettingsManager::Get() { return *Instance(); }

void SettingsManager::Reset() { Instance() = std::make_unique<SettingsManager>(); }

void SettingsManager::Setup(LocalStorage* storage) {
    Init();
    localStorage = storage;
    Load();
    ApplyFrameRate();
}

void SettingsManager::Load() {
    if (localStorage == nullptr) return;
    std::optional<SettingsData> data = localStorage->Load<SettingsData>(DataFilename);
    // With no record the switches keep the values they have, which on a new manager are all on.
    if (!data) return;
    musicMode = data->musicMode;
    soundMode = data->soundMode;
    graphicsMode = data->graphicsMode;
    sixtyFPSMode = data->sixtyFPSMode;
}

void SettingsManager::Save() {
    if (localStorage == nullptr) return;
    SettingsData data;
    data.version = DataVersion;
    data.musicMode = musicMode;
    data.soundMode = soundMode;
    data.graphicsMode = graphicsMode;
    data.sixtyFPSMode = sixtyFPSMode;
    localStorage->Save(DataFilename, data);
}

bool SettingsManager::GetSetting(SettingType type) const {
    switch (type) {
        case SettingType::MusicSetting: return musicMode;
        case SettingType::SoundSetting: return soundMode;
        case SettingType::GraphicsSetting: return graphicsMode;
        case SettingType::SixtyFPSSetting: return sixtyFPSMode;
    }
    return false;
}

void SettingsManager::ToggleSetting(SettingType type) {
    switch (type) {
        case SettingType::MusicSetting: musicMode = !musicMode; break;
        case SettingType::SoundSetting: soundMode = !soundMode; break;
        case SettingType::GraphicsSetting: graphicsMode = !graphicsMode; break;
        case SettingType::SixtyFPSSetting: sixtyFPSMode = !sixtyFPSMode; break;
        default: Log::Warning("Toggling a setting that doesn't exist"); break;
    }
    Save();
    ApplyVolumes();
    ApplyFrameRate();
}

void SettingsManager::ApplyVolumes() {
    AudioManager* audio = AudioManager::Get();
    if (audio == nullptr) return;
    audio->SetSFXVolume(soundMode ? SoundOnDb : SilenceDb);
    // Music returns to the audio manager's own maximum, while effects return to the fixed 0 dB
    // above.
    audio->SetMusicVolume(musicMode ? audio->musicVolumeMax : SilenceDb);
}

void SettingsManager::ApplyFrameRate() {
    if (frameRateSink_) frameRateSink_(TargetFrameRate());
}

}  // namespace ok
