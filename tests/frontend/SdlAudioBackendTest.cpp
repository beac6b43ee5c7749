// The audio manager's device over the mixer, on the dummy driver (set by CTest): clip lengths
// from the synthesised chunks, reserved voices, dB levels as channel volumes, the music started
// part-way through its loop, the muffle, and silence once the mixer has gone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL.h>

#include "audio/AudioManager.h"
#include "engine/MainLoop.h"
#include "frontend/sdl/Frontend.h"
#include "frontend/sdl/MusicMuffle.h"
#include "frontend/sdl/SdlAudioBackend.h"
#include "frontend/sdl/SoundBank.h"
#include "frontend/sdl/SoundSynth.h"

namespace ok::test {
namespace {

constexpr int kVoices = 30;  // the manager's three pools of ten

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_TRUE(bank_.Open()) << SDL_GetError();
        bank_.WaitUntilReady();
        backend_ = std::make_unique<SdlAudioBackend>(bank_);
    }
    void TearDown() override {
        backend_.reset();
        bank_.Close();
    }
    double FrameSeconds() const { return 1.0 / bank_.SampleRate(); }

    SoundBank bank_;
    std::unique_ptr<SdlAudioBackend> backend_;
};

TEST_F(SdlAudioBackendTest, ClipLengthsAreTheSynthesisedDurations) {
    const char* const slots[] = {"EnemyHit", "LoseGame", "VhsRewind", "MusicTrack1"};
    std::vector<AudioClipId> ids;
    for (const char* slot : slots) {
        const AudioClipInfo info = backend_->LoadClip(slot);
        ASSERT_NE(info.id, kNoAudioClip) << slot;
        const double samples = static_cast<double>(SoundSynth::Render(*SoundSynth::Find(slot), bank_.SampleRate()).size());
        EXPECT_NEAR(info.length, samples / bank_.SampleRate(), 2 * FrameSeconds()) << slot;
        for (AudioClipId seen : ids) EXPECT_NE(info.id, seen) << slot;
        ids.push_back(info.id);
    }
    // The music loops over whole bars.
    EXPECT_NEAR(backend_->LoadClip("MusicTrack1").length, SoundSynth::Find("MusicTrack1")->loopLength, FrameSeconds());
    const AudioClipInfo unknown = backend_->LoadClip("NoRecipeForThis");
    EXPECT_NE(unknown.id, kNoAudioClip);
    EXPECT_GT(unknown.length, 0.0f);
}

TEST_F(SdlAudioBackendTest, ReservedVoicesAndMusicAreNeverTakenByTheBank) {
    const int before = bank_.PlaySound("EnemyHit", 1.0f, -1);  // a bank sound already on channel 0
    ASSERT_EQ(before, 0);
    backend_->SetVoiceCount(kVoices);
    EXPECT_EQ(Mix_Playing(0), 0) << "the bank's sound is cut when its channel becomes a voice";
    EXPECT_GE(Mix_AllocateChannels(-1), kVoices + 1 + SdlAudioBackend::FreeChannels);
    const AudioClipId clip = backend_->LoadClip("EnemyKill").id;
    const AudioClipId music = backend_->LoadClip("MusicTrack1").id;
    // Most voices are idle, and still the bank plays past them.
    for (int voice : {3, 4, 29}) backend_->PlayVoice(voice, clip, {}, 1.0f, 1.0f, true);
    backend_->PlayMusic(music, 0.0f);
    for (int i = 0; i < 8; ++i) {
        const int channel = bank_.PlaySound("CoinSound");
        EXPECT_GT(channel, kVoices) << "play " << i;
    }
    for (int voice : {3, 4, 29, kVoices}) EXPECT_EQ(Mix_Playing(voice), 1) << voice;
    EXPECT_EQ(Mix_Playing(0), 0);
    // Voices outside the range never touch the music or anything else.
    backend_->PlayVoice(kVoices, clip, {}, 1.0f, 1.0f, false);
    backend_->StopVoice(kVoices);
    backend_->StopVoice(-1);
    EXPECT_EQ(Mix_GetChunk(kVoices), &backend_->MusicChunk());
    backend_->StopVoice(3);
    EXPECT_EQ(Mix_Playing(3), 0);
    EXPECT_EQ(Mix_Playing(4), 1);
}

TEST_F(SdlAudioBackendTest, LevelsInDecibelsBecomeChannelVolumes) {
    backend_->SetVoiceCount(kVoices);
    const AudioClipId clip = backend_->LoadClip("EnemyHit").id;
    struct Case {
        float sfxDb;
        float volume;
        int expected;  // of 128
    } const cases[] = {{0.0f, 1.0f, 128}, {0.0f, 0.5f, 64},    {-6.0206f, 1.0f, 64}, {-20.0f, 1.0f, 13},
                       {-80.0f, 1.0f, 0}, {-120.0f, 1.0f, 0}, {0.0f, 3.0f, 128},    {0.0f, -1.0f, 0}};
    for (const Case& c : cases) {
        backend_->SetMixerLevel(AudioManager::SFXVolumeParameter, c.sfxDb);
        backend_->PlayVoice(5, clip, {}, c.volume, 1.0f, true);
        EXPECT_EQ(Mix_Volume(5, -1), c.expected) << c.sfxDb << " dB, volume " << c.volume;
    }
    // A change of the effects level reaches voices that are already playing.
    backend_->SetMixerLevel(AudioManager::SFXVolumeParameter, 0.0f);
    backend_->PlayVoice(6, clip, {}, 0.5f, 1.0f, true);
    backend_->SetMixerLevel(AudioManager::SFXVolumeParameter, -6.0206f);
    EXPECT_EQ(Mix_Volume(6, -1), 32);

    backend_->SetMixerLevel(AudioManager::MusicVolumeParameter, -11.0f);
    backend_->PlayMusic(backend_->LoadClip("MusicTrack1").id, 0.0f);
    EXPECT_EQ(Mix_Volume(kVoices, -1), 36);
    backend_->SetMusicChannelVolume(0.5f);
    EXPECT_EQ(Mix_Volume(kVoices, -1), 18);
    backend_->SetMixerLevel(AudioManager::MusicVolumeParameter, -80.0f);
    EXPECT_EQ(Mix_Volume(kVoices, -1), 0);
    EXPECT_EQ(Mix_Volume(6, -1), 32) << "the music level leaves the voices alone";

    backend_->SetMixerLevel(AudioManager::HighFilterVolumeParameter, 0.0f);
    EXPECT_FLOAT_EQ(backend_->MuffleAmount(), 1.0f);
    backend_->SetMixerLevel(AudioManager::HighFilterVolumeParameter, -80.0f);
    EXPECT_FLOAT_EQ(backend_->MuffleAmount(), 0.0f);
    EXPECT_FLOAT_EQ(SdlAudioBackend::GainOf(NAN), 0.0f);
}

TEST_F(SdlAudioBackendTest, MusicStartsPartWayThroughItsLoop) {
    backend_->SetVoiceCount(kVoices);
    const AudioClipInfo music = backend_->LoadClip("MusicTrack1");
    const Mix_Chunk* source = bank_.Chunk("MusicTrack1");
    ASSERT_NE(source, nullptr);
    const std::size_t frame = static_cast<std::size_t>(bank_.BytesPerFrame());
    // Start times past the end wrap; broken ones start at the top.
    struct Case {
        float start;
        float expected;
    } const cases[] = {{0.0f, 0.0f}, {2.5f, 2.5f}, {music.length + 1.25f, 1.25f}, {-3.0f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        backend_->PlayMusic(music.id, c.start);
        const Mix_Chunk& playing = backend_->MusicChunk();
        ASSERT_EQ(Mix_GetChunk(kVoices), &playing);
        ASSERT_EQ(playing.alen, source->alen) << "the whole loop plays, rotated";
        const std::size_t offset = static_cast<std::size_t>(c.expected * bank_.SampleRate()) * frame;
        EXPECT_EQ(std::memcmp(playing.abuf, source->abuf + offset, 4 * frame), 0) << c.start;
        // After the rotated tail comes the loop's beginning.
        if (offset > 0) {
            EXPECT_EQ(std::memcmp(playing.abuf + (source->alen - offset), source->abuf, 4 * frame), 0) << c.start;
        }
    }
    EXPECT_EQ(backend_->MusicClip(), music.id);
    backend_->StopMusic();
    EXPECT_EQ(Mix_Playing(kVoices), 0);
    backend_->PlayMusic(kNoAudioClip, 0.0f);
    EXPECT_EQ(Mix_Playing(kVoices), 0);
}

TEST_F(SdlAudioBackendTest, TheManagerPlaysThroughReservedVoices) {
    MainLoop::ResetAll();
    {
        AudioManager manager(*backend_);
        manager.Init();
        EXPECT_EQ(backend_->VoiceCount(), kVoices);
        ASSERT_NE(manager.Library().LoseGame, nullptr);
        EXPECT_GT(manager.Library().LoseGame->length, 0.5f);
        const SoundHandle handle = manager.PlayOneShot(manager.Library().LoseGame);
        ASSERT_TRUE(handle);
        EXPECT_EQ(Mix_Playing(handle.Get()->Voice()), 1);
        EXPECT_GT(bank_.PlaySound("CoinSound"), kVoices);
    }
    MainLoop::ResetAll();
}

TEST_F(SdlAudioBackendTest, StaysSilentOnceTheMixerHasGone) {
    backend_->SetVoiceCount(kVoices);
    const AudioClipId clip = backend_->LoadClip("EnemyHit").id;
    backend_->PlayMusic(backend_->LoadClip("MusicTrack1").id, 1.0f);
    bank_.Close();
    EXPECT_FALSE(backend_->Alive());
    backend_->PlayVoice(0, clip, {}, 1.0f, 1.0f, false);
    backend_->StopVoice(0);
    backend_->SetMixerLevel(AudioManager::SFXVolumeParameter, -6.0f);
    backend_->PlayMusic(clip, 0.0f);
    backend_->SetMusicChannelVolume(0.3f);
    // Slots still get a length, so throttling works as it does with sound.
    const AudioClipInfo late = backend_->LoadClip("EnemyKill");
    EXPECT_NE(late.id, kNoAudioClip);
    EXPECT_GT(late.length, 0.0f);
    // A reopened mixer is a new device: the old backend stays quiet.
    ASSERT_TRUE(bank_.Open());
    EXPECT_FALSE(backend_->Alive());
}

TEST(SdlFrontendAudioTest, MakesABackendOnlyOverAnOpenMixer) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlFrontend frontend;
    EXPECT_EQ(frontend.MakeAudioBackend(), nullptr);
    ASSERT_TRUE(frontend.Sounds().Open());
    std::unique_ptr<IAudioBackend> backend = frontend.MakeAudioBackend();
    ASSERT_NE(backend, nullptr);
    backend->SetVoiceCount(4);
    frontend.Close();
    // The manager may end after the window: the backend must not reach into the closed mixer.
    backend->StopVoice(0);
    backend.reset();
}

// Muffling takes out the highs and keeps the lows; switched off it leaves the music untouched.
TEST(MusicMuffleTest, LowPassesWhenOnAndIsTransparentWhenOff) {
    constexpr int kRate = 44100;
    const auto tone = [](float hz) {
        std::vector<int16_t> s(2 * kRate / 2);  // half a second, stereo
        for (std::size_t i = 0; i < s.size() / 2; ++i) {
            const auto v = static_cast<int16_t>(std::lround(12000.0 * std::sin(6.283185307 * hz * static_cast<double>(i) / kRate)));
            s[2 * i] = s[2 * i + 1] = v;
        }
        return s;
    };
    const auto tailRms = [](const std::vector<int16_t>& s) {
        double e = 0.0;
        const std::size_t from = s.size() / 2;
        for (std::size_t i = from; i < s.size(); ++i) e += static_cast<double>(s[i]) * s[i];
        return std::sqrt(e / static_cast<double>(s.size() - from));
    };
    struct Case {
        float hz;
        float amount;
        double minRatio, maxRatio;  // tail RMS after / before
    } const cases[] = {{3000.0f, 1.0f, 0.0, 0.1}, {80.0f, 1.0f, 0.8, 1.05}, {3000.0f, 0.0f, 1.0, 1.0}};
    for (const Case& c : cases) {
        MusicMuffle muffle;
        muffle.Configure(kRate, 2);
        muffle.SetAmount(c.amount);
        const std::vector<int16_t> dry = tone(c.hz);
        std::vector<int16_t> wet = dry;
        muffle.Process(wet.data(), wet.size());
        const double ratio = tailRms(wet) / tailRms(dry);
        EXPECT_GE(ratio, c.minRatio) << c.hz << " Hz at " << c.amount;
        EXPECT_LE(ratio, c.maxRatio) << c.hz << " Hz at " << c.amount;
        if (c.amount == 0.0f) {
            EXPECT_EQ(wet, dry);
        }
    }
}

}  // namespace
}  // namespace ok::test

namespace ok::test {
namespace {

// The music is asked for as the battle starts, usually before its loop is synthesised: it must
// start once the loop is ready instead of staying silent.
TEST(SdlAudioBackendLateTest, MusicAskedForBeforeItsLoopIsReadyStartsWhenItIs) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SoundBank bank;
    ASSERT_TRUE(bank.Open());
    {
        SdlAudioBackend backend(bank);
        backend.SetVoiceCount(4);
        const AudioClipInfo music = backend.LoadClip("MusicTrack1");
        ASSERT_NE(music.id, kNoAudioClip);
        EXPECT_NEAR(music.length, SoundSynth::Find("MusicTrack1")->loopLength, 1e-3);
        backend.PlayMusic(music.id, 1.0f);
        bank.WaitUntilReady();
        EXPECT_EQ(backend.MusicClip(), music.id);
        EXPECT_EQ(Mix_Playing(4), 1) << "the music channel plays";
        const AudioClipInfo hit = backend.LoadClip("EnemyHit");
        backend.PlayVoice(0, hit.id, Vec3(0, 0, 0), 1.0f, 1.0f, false);
        EXPECT_EQ(Mix_Playing(0), 1);
    }
    bank.Close();
}

}  // namespace
}  // namespace ok::test
