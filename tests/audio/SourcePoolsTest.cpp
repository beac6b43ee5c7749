// The rings of sources: one-shots cut the oldest when all play, high-priority sounds have their
// own ring, loops hold a source until stopped and a kept handle never stops someone else's loop.
#include <set>

#include "audio/AudioFixture.h"

namespace ok::test {
namespace {

using Kind = RecordingAudioBackend::Kind;

// No time passes between the plays, so the 5 s clips all still sound when the eleventh arrives.
// That one has to take over the source that started first.
TEST_F(AudioTest, EleventhOneShotCutsTheOldest) {
    backend.SetClipLength("CoinSound", 5.0f);
    AudioManager& audio = Make();
    // Three rings of 10 sources each, with one voice per source.
    EXPECT_EQ(backend.VoiceCount(), 30);
    std::set<int> voices;
    SoundHandle first;
    for (int i = 0; i < 10; ++i) {
        SoundHandle h = audio.PlayOneShot(audio.Library().CoinSound);
        ASSERT_TRUE(h);
        if (i == 0) first = h;
        voices.insert(h.Get()->Voice());
    }
    // Ten different voices show that the ring moves on with each play and reuses none while others
    // are unused.
    EXPECT_EQ(voices.size(), 10u);
    EXPECT_TRUE(backend.CallsOf(Kind::StopVoice).empty());
    SoundHandle eleventh = audio.PlayOneShot(audio.Library().CoinSound);
    ASSERT_TRUE(eleventh);
    EXPECT_FALSE(first) << "the old handle must not reach the reused source";
    const auto stops = backend.CallsOf(Kind::StopVoice);
    ASSERT_EQ(stops.size(), 1u);
    // The single stop falls on the voice that the eleventh sound then uses, so the cut and the
    // reuse concern the same source.
    EXPECT_EQ(stops[0].voice, eleventh.Get()->Voice());
    // One-shot sources stay in their ring while they play, so the count remains 10 even with all
    // of them busy. Looping sources differ: they leave the ring until they are stopped.
    EXPECT_EQ(audio.FreeOneShotSources(), 10u);

    // The high-priority ring has voices of its own: nothing more is cut.
    SoundHandle high = audio.PlayOneShotHighPriority(audio.Library().NewWave);
    ASSERT_TRUE(high);
    EXPECT_EQ(voices.count(high.Get()->Voice()), 0u);
    EXPECT_EQ(backend.CallsOf(Kind::StopVoice).size(), 1u);
}

// With a single one-shot source the second play must reuse the first one's. The 0.1 s clip has
// ended by 0.2 s, so there is nothing to cut and no stop is sent.
TEST_F(AudioTest, FinishedOneShotIsNotStoppedAgain) {
    backend.SetClipLength("CoinSound", 0.1f);
    AudioManager& audio = Make(1, 1, 1);
    audio.PlayOneShot(audio.Library().CoinSound);
    Seconds(0.2f);
    audio.PlayOneShot(audio.Library().CoinSound);
    EXPECT_TRUE(backend.CallsOf(Kind::StopVoice).empty());
}

// A plain clip has no random spread: the volume and pitch passed in reach the device unchanged.
TEST_F(AudioTest, PlainOneShotPlaysAtFullSourceVolumeWithTheGivenScales) {
    AudioManager& audio = Make();
    audio.PlayOneShotEffect(audio.Library().BuildTower, {1.0f, 2.0f, 0.0f}, 0.5f, 1.25f);
    const auto plays = backend.CallsOf(Kind::PlayVoice, "BuildTower");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.25f);
    EXPECT_FLOAT_EQ(plays[0].position.x, 1.0f);
    EXPECT_FALSE(plays[0].loop);
}

// Each kind of play reports its own message and returns an empty handle when its ring has no
// sources. The lambdas capture nothing, which lets them convert to the plain function pointer in
// Case.
TEST_F(AudioTest, EmptyRingsLogAndPlayNothing) {
    struct Case {
        const char* text;
        SoundHandle (*play)(AudioManager&);
    };
    const Case cases[] = {
        {"Tried calling PlayOneShotEffect(), but there were no available sound sources!",
         [](AudioManager& a) { return a.PlayOneShot(a.Library().CoinSound); }},
        {"Tried calling PlayOneShotEffectHighPriority(), but there were no available sound sources!",
         [](AudioManager& a) { return a.PlayOneShotHighPriority(a.Library().CoinSound); }},
        {"Tried calling PlayLoopingEffect(), but there were no available sound sources!",
         [](AudioManager& a) { return a.PlayLooping(a.Library().MixerFireAdvanced); }},
    };
    AudioManager& audio = Make(0, 0, 0);
    for (const Case& c : cases) {
        EXPECT_FALSE(c.play(audio));
        EXPECT_TRUE(log.Has(LogLevel::Error, c.text)) << c.text;
    }
    EXPECT_EQ(audio.Library().MixerFireAdvanced.numCurrentlyPlaying, 0) << "a loop that never started is not counted";
    EXPECT_EQ(backend.CountPlays(""), 0);
}

// Create makes the library but no playable sources, so plain, throttled and looping plays all
// return empty handles and the device receives no call.
TEST_F(AudioTest, NothingPlaysBeforeInit) {
    AudioManager& audio = AudioManager::Create(backend);
    EXPECT_FALSE(audio.PlayOneShot(audio.Library().CoinSound));
    EXPECT_FALSE(audio.PlayOneShot(audio.Library().EnemyHit));
    EXPECT_FALSE(audio.PlayLooping(audio.Library().MixerFireAdvanced));
    EXPECT_TRUE(backend.Calls().empty());
}

// The cap for this slot is three copies. The fourth is refused by the cap and not for want of a
// source, since 10 - 3 = 7 are still free, and the refusal takes none of them.
TEST_F(AudioTest, LoopsAreCappedAndStoppedThroughTheirHandles) {
    AudioManager& audio = Make();
    AudioClipAdvanced& mixer = audio.Library().MixerFireAdvanced;
    SoundHandle loops[3];
    for (SoundHandle& h : loops) {
        h = audio.PlayLooping(mixer);
        ASSERT_TRUE(h);
    }
    // Loops are neither rate limited nor muted, only capped.
    EXPECT_EQ(backend.CountPlays("MixerFireAdvanced"), 3);
    EXPECT_TRUE(backend.CallsOf(Kind::PlayVoice, "MixerFireAdvanced")[0].loop);
    EXPECT_FALSE(audio.PlayLooping(mixer));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "skipping playback for: MixerFireAdvanced 3 already playing"));
    EXPECT_EQ(audio.FreeLoopingSources(), 7u);

    // The asset is passed along with the handle because the stop both returns the source and
    // lowers that asset's count of playing copies.
    audio.StopLoopingAudio(loops[0], mixer);
    EXPECT_EQ(mixer.numCurrentlyPlaying, 2);
    EXPECT_EQ(audio.FreeLoopingSources(), 8u);
    // Stopping twice changes nothing.
    audio.StopLoopingAudio(loops[0], mixer);
    EXPECT_EQ(mixer.numCurrentlyPlaying, 2);
    EXPECT_EQ(audio.FreeLoopingSources(), 8u);

    // A loop never ends on its own: long after, it still holds its source.
    Seconds(3.0f);
    EXPECT_EQ(mixer.numCurrentlyPlaying, 2);
    // With two copies left, one more fits under the cap of three, so the earlier stop really made
    // room.
    EXPECT_TRUE(audio.PlayLooping(mixer));
}

// The looping ring has one source, so the drone loop must reuse the one the steam loop gave back.
// The old handle then points at a source with a new owner, and stopping through it must leave the
// voice and both counts alone.
TEST_F(AudioTest, StaleLoopHandleNeverStopsTheLoopThatReusedItsSource) {
    AudioManager& audio = Make(10, 1, 10);
    AudioClipAdvanced& steam = audio.Library().SteamBlasterAdvanced;
    AudioClipAdvanced& drone = audio.Library().DroneFlyingAdvanced;
    SoundHandle old = audio.PlayLooping(steam);
    ASSERT_TRUE(old);
    audio.StopLoopingAudio(old, steam);
    SoundHandle fresh = audio.PlayLooping(drone);
    ASSERT_TRUE(fresh);
    backend.Clear();
    audio.StopLoopingAudio(old, steam);
    EXPECT_TRUE(backend.CallsOf(Kind::StopVoice).empty());
    EXPECT_EQ(drone.numCurrentlyPlaying, 1);
    EXPECT_EQ(steam.numCurrentlyPlaying, 0);
    // A one-shot's handle cannot return a one-shot source to the looping ring.
    SoundHandle shot = audio.PlayOneShot(audio.Library().CoinSound);
    audio.StopLoopingAudio(shot, steam);
    // Still 0: the drone loop holds the only looping source, and the one-shot's source was not
    // added to the ring.
    EXPECT_EQ(audio.FreeLoopingSources(), 0u);
    audio.StopLoopingAudio(fresh, drone);
    EXPECT_EQ(audio.FreeLoopingSources(), 1u);
    EXPECT_EQ(drone.numCurrentlyPlaying, 0);
}

// PlaySlot finds plain and throttled slots by name alike, and its second argument selects the
// high-priority ring. An unknown name gives a warning and an empty handle.
TEST_F(AudioTest, SlotsByName) {
    AudioManager& audio = Make();
    EXPECT_TRUE(audio.PlaySlot("EnemyKill"));
    EXPECT_EQ(audio.Library().EnemyKill.numCurrentlyPlaying, 1) << "named throttled slots keep their throttle";
    SoundHandle high = audio.PlaySlot("ButtonToggle", true);
    ASSERT_TRUE(high);
    // With the default sizes, 10 one-shot and 10 looping voices come first as 0 to 19, so the
    // high-priority ones begin at 20.
    EXPECT_GE(high.Get()->Voice(), 20) << "high-priority voices follow the one-shot and looping ones";
    EXPECT_FALSE(audio.PlaySlot("NoSuchSound"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "No sound slot named NoSuchSound"));
    // Every slot of the library was made by the device.
    for (std::string_view slot : AudioLibrary::SlotNames()) {
        EXPECT_TRUE(audio.Library().HasSlot(slot));
        // A slot holds either a plain clip or a throttled asset, so both lookups are tried; an
        // asset counts as made once its first clip is set.
        const bool made = audio.Library().FindClip(slot) != nullptr ||
                          (audio.Library().FindAdvanced(slot) != nullptr && audio.Library().FindAdvanced(slot)->clips[0]);
        EXPECT_TRUE(made) << slot;
    }
}

}  // namespace
}  // namespace ok::test

namespace ok::test {
namespace {

// Callers hold a number in place of a handle, and 0 means that no loop was started. A full ring
// and an unknown name both give 0.
TEST_F(AudioTest, NamedLoopsStopByNumberAndNeverReuseOne) {
    AudioManager& audio = Make(10, 2, 10);
    const int a = audio.StartLoopingSlot("MixerFireAdvanced");
    const int b = audio.StartLoopingSlot("Forcefield");  // a plain clip loops too
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio.StartLoopingSlot("SteamBlasterAdvanced"), 0) << "both looping sources are held";
    EXPECT_EQ(audio.StartLoopingSlot("NoSuchLoop"), 0);
    audio.StopLoopingSlot(a);
    EXPECT_EQ(audio.Library().MixerFireAdvanced.numCurrentlyPlaying, 0);
    // Only the source freed by the first loop is available, so this loop runs on it under a new
    // number.
    const int c = audio.StartLoopingSlot("SteamBlasterAdvanced");
    ASSERT_NE(c, 0);
    EXPECT_NE(c, a);
    backend.Clear();
    audio.StopLoopingSlot(a);  // stale: must not stop the steam loop on the same source
    // Stopping 0 does nothing, so the result of a failed start can be passed on without a check.
    audio.StopLoopingSlot(0);
    EXPECT_TRUE(backend.CallsOf(RecordingAudioBackend::Kind::StopVoice).empty());
    audio.StopLoopingSlot(b);
    audio.StopLoopingSlot(c);
    EXPECT_EQ(audio.FreeLoopingSources(), 2u);
    EXPECT_EQ(audio.Library().SteamBlasterAdvanced.numCurrentlyPlaying, 0);
}

}  // namespace
}  // namespace ok::test
