#pragma once
// A fresh engine and an audio manager over a recording device for each test. Time moves only
// through Frames/AdvanceTo, in 1/100 s frames so offsets land on exact frames.
#include <memory>

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/RecordingAudioBackend.h"
#include "engine/MainLoop.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/Log.h"
#include "ui/settings/SettingsManager.h"

namespace ok::test {

class FakeAudioUi final : public IAudioUiState {
public:
    bool MutesBattleSounds() const override { return muted; }
    bool UIShouldPauseGame() const override { return pauses; }
    bool muted = false;
    bool pauses = false;
};

class AudioTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        MainLoop::ResetAll();
        SceneManager::Get().CreateEmptyScene("Audio");
        SettingsManager::Reset();
        AudioManager::Reset();
    }
    void TearDown() override {
        AudioManager::Reset();
        SettingsManager::Reset();
        MainLoop::ResetAll();
    }

    // Pool sizes and clip lengths are set before the manager is made.
    AudioManager& Make(int oneShot = 10, int looping = 10, int high = 10) {
        AudioManager& audio = AudioManager::Create(backend);
        audio.maxOneShotSources = oneShot;
        audio.maxLoopingSources = looping;
        audio.maxHighPrioritySources = high;
        audio.Init();
        return audio;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) MainLoop::Tick(kFrame);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    RecordingAudioBackend backend;
    LogCapture log;
};

}  // namespace ok::test
