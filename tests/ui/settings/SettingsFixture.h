#pragma once
// A fresh settings manager over an empty data folder, with the audio manager over a recording
// device and a frame-rate sink that remembers the last rate.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDataFolder.h"
#include "audio/AudioManager.h"
#include "audio/RecordingAudioBackend.h"
#include "engine/MainLoop.h"
#include "engine/SceneManager.h"
#include "persistence/LocalStorage.h"
#include "platform/Log.h"
#include "ui/settings/SettingsManager.h"

namespace ok::test {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainLoop::ResetAll();
        SceneManager::Get().CreateEmptyScene("Settings");
        SettingsManager::Reset();
        AudioManager::Reset();
        audio = &AudioManager::Create(backend);
        audio->Init();
        SettingsManager::Get().SetFrameRateSink([this](int fps) { frameRate = fps; });
    }
    void TearDown() override {
        AudioManager::Reset();
        SettingsManager::Reset();
        MainLoop::ResetAll();
    }

    SettingsManager& Settings() { return SettingsManager::Get(); }
    // The battle set-up's order: settings first, then the audio manager's start.
    void BattleSetup() {
        Settings().Setup(&storage);
        audio->Start(0.0f);
    }

    TempDataFolder folder;
    LocalStorage storage;
    RecordingAudioBackend backend;
    AudioManager* audio = nullptr;
    LogCapture log;
    int frameRate = 0;
};

}  // namespace ok::test
