// The music stack and the music levels: tracks stacked and cross-faded, positions remembered
// per track, the filter while a pausing popup is open, and the settings' levels at start-up.
#include <cmath>

#include "audio/AudioFixture.h"

namespace ok::test {
namespace {

using Kind = RecordingAudioBackend::Kind;

// Fixture for the music tests: it makes one manager and borrows three track pointers from its
// library. Tests move time by frames and read the device's recorded calls to see when a track
// started and at which position.
class MusicTest : public AudioTest {
protected:
    // The base SetUp runs first because it resets the managers; clip lengths must be set before
    // Make builds the manager. At 100 s no track reaches its end, as the longest test here runs
    // about 15 s.
    void SetUp() override {
        AudioTest::SetUp();
        backend.SetClipLength("MusicTrack1", 100.0f);
        backend.SetClipLength("LoseGame", 100.0f);
        backend.SetClipLength("VhsRewind", 100.0f);
        audio = &Make();
        first = audio->Library().MusicTrack1;
        second = audio->Library().LoseGame;
        third = audio->Library().VhsRewind;
    }

    // The record keeps every start since the last backend.Clear(), so a test that wants only later
    // starts clears first.
    std::vector<RecordingAudioBackend::Call> MusicStarts() const { return backend.CallsOf(Kind::PlayMusic); }

    AudioManager* audio = nullptr;
    const AudioClip* first = nullptr;
    const AudioClip* second = nullptr;
    const AudioClip* third = nullptr;
};

// The assigned track changes at once, while the device switches only after the 0.5 s fade-out. At
// 0.6 s the new track has begun and is still fading in; by 1.1 s the channel is back at full
// volume.
TEST_F(MusicTest, StartFadesOutThenStartsTheTrackAtItsSavedPosition) {
    audio->Start(12.5f);
    EXPECT_EQ(audio->CurrentMusicTrack(), first);
    EXPECT_TRUE(MusicStarts().empty()) << "the new track waits for the fade-out";
    Seconds(0.6f);
    const auto starts = MusicStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].slot, "MusicTrack1");
    EXPECT_FLOAT_EQ(starts[0].value, 12.5f);
    EXPECT_LT(backend.MusicChannelVolume(), 1.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(backend.MusicChannelVolume(), 1.0f);
    // Started 0.5 s in, at the end of the fade-out; 1.1 s have passed.
    EXPECT_NEAR(audio->CurrentMusicTime(), 12.5f + 0.6f, 0.02f);
}

// The first track's position is saved when the second is added, not when its fade-out ends. It
// therefore resumes at about 3.5 s, although it stayed audible for another half second.
TEST_F(MusicTest, RemovingTheSecondTrackResumesTheFirstWhereItWas) {
    audio->AddMusicTrack(first, 0.0f);
    Seconds(4.0f);  // 0.5 s fade-out, then 3.5 s of the first track
    const float atAdd = audio->CurrentMusicTime();
    EXPECT_NEAR(atAdd, 3.5f, 0.05f);
    audio->AddMusicTrack(second, 0.0f);
    EXPECT_TRUE(audio->HasMusicTrack(first));
    Seconds(10.0f);
    EXPECT_EQ(backend.MusicSlot(), "LoseGame");
    // Drops the two earlier starts so that the count below covers only the resume.
    backend.Clear();
    audio->RemoveMusicTrack(second);
    EXPECT_FALSE(audio->HasMusicTrack(second));
    Seconds(1.0f);
    const auto starts = MusicStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].slot, "MusicTrack1");
    EXPECT_FLOAT_EQ(starts[0].value, atAdd);
}

// A request for the track already assigned is ignored as a whole: the 30 s position is not
// applied, no fade begins and the track is not restarted.
TEST_F(MusicTest, PlayingTheAssignedTrackAgainChangesNothing) {
    audio->AddMusicTrack(first, 0.0f);
    Seconds(2.0f);
    backend.Clear();
    audio->PlayMusic(first, 30.0f);
    Seconds(1.0f);
    EXPECT_TRUE(backend.CallsOf(Kind::MusicChannelVolume).empty());
    EXPECT_TRUE(MusicStarts().empty());
}

// The assigned track becomes null immediately, but the device is stopped only once the fade-out is
// over, and exactly once.
TEST_F(MusicTest, RemovingTheLastTrackFadesToSilence) {
    audio->AddMusicTrack(first, 0.0f);
    Seconds(2.0f);
    audio->RemoveMusicTrack(first);
    EXPECT_EQ(audio->CurrentMusicTrack(), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(backend.CallsOf(Kind::StopMusic).size(), 1u);
    EXPECT_FLOAT_EQ(backend.MusicChannelVolume(), 0.0f);
    // Removing what is not stacked does nothing.
    backend.Clear();
    audio->RemoveMusicTrack(second);
    Seconds(1.0f);
    EXPECT_TRUE(backend.Calls().empty());
}

// The second track is replaced 0.2 s into the 0.5 s fade-out, before its own start was due. Only
// the first and third tracks reach the device, and the third keeps its requested 5 s.
TEST_F(MusicTest, QuickChangesEndOnTheLatestTrack) {
    audio->AddMusicTrack(first, 0.0f);
    Seconds(2.0f);
    audio->AddMusicTrack(second, 0.0f);
    Seconds(0.2f);  // still fading out the first
    audio->AddMusicTrack(third, 5.0f);
    Seconds(2.0f);
    EXPECT_EQ(backend.MusicSlot(), "VhsRewind");
    const auto starts = MusicStarts();
    EXPECT_EQ(starts.back().value, 5.0f);
    EXPECT_EQ(starts.size(), 2u) << "the skipped track never started";
    EXPECT_FLOAT_EQ(backend.MusicChannelVolume(), 1.0f);
}

// The first track is left at about 3.0 s, which is 3.5 s less the initial fade-out. Adding the
// second track again must not overwrite that saved position.
TEST_F(MusicTest, ReaddingTheTopTrackKeepsTheRememberedPositionBelowIt) {
    audio->AddMusicTrack(first, 0.0f);
    Seconds(3.5f);
    const float firstAt = audio->CurrentMusicTime();
    audio->AddMusicTrack(second, 0.0f);
    Seconds(3.0f);
    audio->AddMusicTrack(second, 0.0f);  // already on top and playing: no change
    Seconds(1.0f);
    backend.Clear();
    audio->RemoveMusicTrack(second);
    Seconds(1.0f);
    const auto starts = MusicStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FLOAT_EQ(starts[0].value, firstAt);
}

// Two inputs and the two mixer levels expected from them. With music on, the filter lifts the
// music from -11 to 0; with music off, the music stays at -80 whatever the filter does.
struct FilterCase {
    bool filter;
    bool musicOn;
    float highFilter;
    float music;
};

class MusicFilterTable : public AudioTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(MusicFilterTable, SetsFilterAndMusicLevels) {
    const FilterCase& c = GetParam();
    // The setting is changed before Make, so it already holds during both Init and SetMusicFilter.
    SettingsManager::Get().musicMode = c.musicOn;
    AudioManager& audio = Make();
    audio.SetMusicFilter(c.filter);
    EXPECT_FLOAT_EQ(backend.Level("HighFilterVolume"), c.highFilter);
    EXPECT_FLOAT_EQ(backend.Level("MusicVolume"), c.music);
}

INSTANTIATE_TEST_SUITE_P(Audio, MusicFilterTable,
                         ::testing::Values(FilterCase{true, true, 0.0f, 0.0f}, FilterCase{false, true, -80.0f, -11.0f},
                                           FilterCase{true, false, 0.0f, -80.0f},
                                           FilterCase{false, false, -80.0f, -80.0f}));

// The manager polls the interface state while frames tick, so a change of the flag shows in the
// levels one frame later, in both directions.
TEST_F(AudioTest, PausingPopupMuffledTheMusicEachFrame) {
    AudioManager& audio = Make();
    FakeAudioUi ui;
    // The manager is given a pointer, so ui has to live through all the frames ticked below.
    audio.SetUiState(&ui);
    audio.Start(0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(backend.Level("HighFilterVolume"), -80.0f);
    EXPECT_FLOAT_EQ(backend.Level("MusicVolume"), -11.0f);
    ui.pauses = true;
    Frames(1);
    EXPECT_FLOAT_EQ(backend.Level("HighFilterVolume"), 0.0f);
    EXPECT_FLOAT_EQ(backend.Level("MusicVolume"), 0.0f);
    // Unchanged levels are not sent again every frame.
    const std::size_t levelCalls = backend.CallsOf(Kind::MixerLevel).size();
    Frames(10);
    EXPECT_EQ(backend.CallsOf(Kind::MixerLevel).size(), levelCalls);
    ui.pauses = false;
    Frames(1);
    EXPECT_FLOAT_EQ(backend.Level("MusicVolume"), -11.0f);
}

// Start alone applies the levels: neither Make nor Init is called here. MusicTrack1 is stacked
// even when the music setting is off, and then only its level differs.
TEST_F(AudioTest, StartAppliesTheSettingsLevels) {
    struct Case {
        bool sound, music;
        float sfx, musicDb;
    };
    for (const Case c : {Case{true, true, 0.0f, -11.0f}, Case{false, true, -80.0f, -11.0f}, Case{true, false, 0.0f, -80.0f}}) {
        SettingsManager::Get().soundMode = c.sound;
        SettingsManager::Get().musicMode = c.music;
        // Each case gets its own device, so no level from the case before can satisfy the checks.
        RecordingAudioBackend device;
        AudioManager& audio = AudioManager::Create(device);
        audio.Start(0.0f);
        EXPECT_FLOAT_EQ(device.Level("SFXVolume"), c.sfx);
        EXPECT_FLOAT_EQ(device.Level("MusicVolume"), c.musicDb);
        EXPECT_TRUE(audio.HasMusicTrack(audio.Library().MusicTrack1));
        // The manager plays through this iteration's device, so it is reset before the device goes
        // out of scope.
        AudioManager::Reset();
    }
}

}  // namespace
}  // namespace ok::test
