// Throttled effects: the rate limit, the cap on copies playing at once, the modal mute, the
// missing-clip fallback and the spread of pitch and volume.
#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioFixture.h"

namespace ok::test {
namespace {

// One row of the table: the times at which a sound is requested and how many of those requests
// should reach the device. The times count from the first play and must ascend, because the test
// steps forward by their differences.
struct ThrottleCase {
    const char* name;
    float clipLength;
    std::vector<float> playAt;  // seconds after the first play
    int heard;
};

class ThrottleTable : public AudioTest, public ::testing::WithParamInterface<ThrottleCase> {};

// Each request comes after moving on by the gap to the previous one, rounded to whole frames of
// 0.01 s. Handles are ignored; only the plays the device recorded are counted.
TEST_P(ThrottleTable, HearsOnlyWhatTheThrottleAllows) {
    const ThrottleCase& c = GetParam();
    backend.SetClipLength("EnemyHit", c.clipLength);
    AudioManager& audio = Make();
    float now = 0.0f;
    for (float at : c.playAt) {
        Seconds(at - now);
        now = at;
        audio.PlayOneShot(audio.Library().EnemyHit);
    }
    EXPECT_EQ(backend.CountPlays("EnemyHit"), c.heard);
}

// The rate limit refuses a play 0.08 s after the first and allows one after 0.12 s. The cap is
// three: with 1 s clips, the play at 0.6 s finds those from 0, 0.2 and 0.4 s still sounding and is
// refused. At 1.05 s the first has ended, so that request is heard, making four out of five.
INSTANTIATE_TEST_SUITE_P(
    Audio, ThrottleTable,
    ::testing::Values(
        ThrottleCase{"SecondWithinRateLimit", 0.3f, {0.0f, 0.05f}, 1},
        ThrottleCase{"SecondAfterRateLimit", 0.3f, {0.0f, 0.12f}, 2},
        ThrottleCase{"BurstKeepsOnlyTheFirst", 0.3f, {0.0f, 0.02f, 0.04f, 0.06f, 0.08f}, 1},
        ThrottleCase{"FourthRefusedWhileThreePlay", 1.0f, {0.0f, 0.2f, 0.4f, 0.6f}, 3},
        ThrottleCase{"FourthHeardOnceTheFirstEnded", 1.0f, {0.0f, 0.2f, 0.4f, 0.6f, 1.05f}, 4},
        ThrottleCase{"ShortClipsNeverHitTheCap", 0.05f, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}, 5},
        ThrottleCase{"FirstPlayAtStartUpIsHeard", 0.3f, {0.0f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, CountOfCopiesFollowsClipLengthAndSlotsThrottleApart) {
    backend.SetClipLength("EnemyKill", 1.0f);
    AudioManager& audio = Make();
    AudioClipAdvanced& kill = audio.Library().EnemyKill;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(audio.PlayOneShot(kill));
        Seconds(0.2f);
    }
    EXPECT_EQ(kill.numCurrentlyPlaying, 3);
    // Another slot has its own throttle.
    EXPECT_TRUE(audio.PlayOneShot(audio.Library().EnemyHit));
    Seconds(0.5f);  // 1.1 s after the first kill: one copy ended
    EXPECT_EQ(kill.numCurrentlyPlaying, 2);
    Seconds(1.0f);
    EXPECT_EQ(kill.numCurrentlyPlaying, 0);
}

// A muted play is refused before it is counted.
TEST_F(AudioTest, ModalPanelMutesThrottledEffectsOnly) {
    AudioManager& audio = Make();
    FakeAudioUi ui;
    audio.SetUiState(&ui);
    ui.muted = true;
    EXPECT_FALSE(audio.PlayOneShot(audio.Library().ChipCannonFireAdvanced));
    EXPECT_EQ(audio.Library().ChipCannonFireAdvanced.numCurrentlyPlaying, 0);
    // The interface's own sounds and loops are not muted.
    EXPECT_TRUE(audio.PlayOneShot(audio.Library().PopupShow));
    EXPECT_TRUE(audio.PlayLooping(audio.Library().MixerFireAdvanced));
    ui.muted = false;
    // No time has passed since the muted attempt, so this also shows that a refused play does not
    // start the rate limit.
    EXPECT_TRUE(audio.PlayOneShot(audio.Library().ChipCannonFireAdvanced));
    EXPECT_EQ(backend.CountPlays("ChipCannonFireAdvanced"), 1);
}

// The clip is marked missing before Make, since the library's clips come from the device. One-shot
// and looping plays both give an empty handle and leave the count at 0, so failed plays cannot use
// up the cap.
TEST_F(AudioTest, MissingClipIsLoggedAndNeverCounted) {
    backend.SetMissing("EnemyHit");
    AudioManager& audio = Make();
    EXPECT_FALSE(audio.PlayOneShot(audio.Library().EnemyHit));
    EXPECT_FALSE(audio.PlayLooping(audio.Library().EnemyHit));
    EXPECT_TRUE(log.Has(LogLevel::Warning, " Missing audio clip in asset: EnemyHit"));
    EXPECT_EQ(audio.Library().EnemyHit.numCurrentlyPlaying, 0);
    EXPECT_EQ(backend.CountPlays(""), 0);
    // A plain slot without a clip plays nothing either, and the ring is not turned.
    backend.Clear();
    // The cast gives the null pointer the type of a plain clip, which selects that overload.
    EXPECT_FALSE(audio.PlayOneShot(static_cast<const AudioClip*>(nullptr)));
    EXPECT_EQ(audio.FreeOneShotSources(), 10u);
}

// Pitch spreads evenly around 1, so a range of 0.4 gives 0.8 to 1.2. The volume range only lowers:
// 0.8 with a range of 0.3 gives 0.5 to 0.8. The small tolerance allows for float rounding.
TEST_F(AudioTest, VariationStaysInRangeAndFollowsTheSeed) {
    backend.SetClipLength("EnemyHit", 0.01f);
    AudioManager& audio = Make();
    AudioClipAdvanced& hit = audio.Library().EnemyHit;
    hit.volume = 0.8f;
    hit.volumeRange = 0.3f;
    hit.pitchRange = 0.4f;
    // Seeding comes before the plays so that each run draws the same sequence from its start.
    // Steps of 0.11 s clear the rate limit and the 0.01 s clip ends in between, so all 40 plays
    // are heard.
    auto run = [&](uint64_t seed) {
        audio.SetRandomSeed(seed);
        backend.Clear();
        for (int i = 0; i < 40; ++i) {
            audio.PlayOneShot(hit);
            Seconds(0.11f);
        }
        return backend.CallsOf(RecordingAudioBackend::Kind::PlayVoice, "EnemyHit");
    };
    const auto first = run(7);
    ASSERT_EQ(first.size(), 40u);
    // Both start outside the allowed pitch range on the far side, so the first call replaces them.
    float lowPitch = 2.0f, highPitch = 0.0f;
    for (const auto& call : first) {
        EXPECT_GE(call.pitch, 0.8f - 1e-6f);
        EXPECT_LE(call.pitch, 1.2f + 1e-6f);
        EXPECT_GE(call.volume, 0.5f - 1e-6f);
        EXPECT_LE(call.volume, 0.8f + 1e-6f);
        lowPitch = std::min(lowPitch, call.pitch);
        highPitch = std::max(highPitch, call.pitch);
    }
    EXPECT_GT(highPitch - lowPitch, 0.1f) << "pitch does not vary";
    const auto again = run(7);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact equality is intended: the same seed must give identical values, not merely close
        // ones.
        EXPECT_EQ(again[i].pitch, first[i].pitch);
        EXPECT_EQ(again[i].volume, first[i].volume);
    }
}

// The asset's clips are replaced by two others whose names the device can tell apart. Both must
// turn up, and their plays must add up to 30, so no request is refused or lost to an empty pick.
TEST_F(AudioTest, RandomClipIsPickedAmongTheAssetsClips) {
    backend.SetClipLength("CoinSound", 0.01f);
    backend.SetClipLength("ChestOpen", 0.01f);
    AudioManager& audio = Make();
    AudioClipAdvanced& hit = audio.Library().EnemyHit;
    hit.clips = {audio.Library().CoinSound, audio.Library().ChestOpen};
    for (int i = 0; i < 30; ++i) {
        audio.PlayOneShot(hit);
        Seconds(0.11f);
    }
    EXPECT_GT(backend.CountPlays("CoinSound"), 0);
    EXPECT_GT(backend.CountPlays("ChestOpen"), 0);
    EXPECT_EQ(backend.CountPlays("CoinSound") + backend.CountPlays("ChestOpen"), 30);
}

}  // namespace
}  // namespace ok::test
