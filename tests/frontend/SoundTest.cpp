// Every named sound slot is synthesised into something audible, and the mixer plays slots by
// name on the dummy driver (set by CTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>
#include <cmath>
#include <cstdlib>

#include <SDL.h>

#include "frontend/sdl/SoundBank.h"
#include "frontend/sdl/SoundSynth.h"
#include "platform/Log.h"

namespace ok::test {
namespace {

// The slots the audio manager names; each must have its own recipe.
const char* const kSlots[] = {
    "CoinSoundGame", "ChipCannonFireAdvanced", "IcingGunFireAdvanced", "CatapultFireAdvanced", "CatapultHitAdvanced",
    "RollingPinFireAdvanced", "DonutFireAdvanced", "MixerFireAdvanced", "SteamBlasterAdvanced", "ScaleFireAdvanced",
    "ScaleFireShockwave", "ToasterFireAdvanced", "NuclearCakeAdvanced", "SprinkleGatlingAdvanced", "DroneFlyingAdvanced",
    "EnemySpawn", "EnemyHit", "EnemyCriticalHit", "EnemyPinballHit", "EnemyKill", "EnemyTeleport", "RobotTeleportIn",
    "RobotTeleportOut", "EnemyBasicSteps", "EnemyBigSteps", "BossStep", "BossBoomStep", "BossStunSound",
    "IndianaWhipSound", "TRexRoarSound", "NewWave", "WaveBannerIn", "WaveBannerOut", "PopupShow", "PopupHide", "AdShow",
    "AdHide", "ButtonToggle", "FastForwardOn", "ScrollSelect", "CoinSound", "PurchaseSound", "ChestOpen",
    "ChestSpitCard", "RewardPopup", "VhsRewind", "BoostSound", "DroneCrash", "BuildTower", "Forcefield", "MusicTrack1",
    "LoseGame"};

// Renders every slot at 22050 samples a second and measures its peak and its average level, then
// splits: loops are checked for exact length and sound at both ends, one-shots for a sane length
// and a faded end.
TEST(SoundSynthTest, EverySlotHasAnAudibleUnclippedRecipe) {
    for (const char* slot : kSlots) {
        const SoundRecipe* recipe = SoundSynth::Find(slot);
        ASSERT_NE(recipe, nullptr) << slot;
        const std::vector<int16_t> samples = SoundSynth::Render(*recipe, 22050);
        ASSERT_FALSE(samples.empty()) << slot;
        int peak = 0;
        double energy = 0.0;
        for (int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_GT(peak, 3000) << slot << " is too quiet";
        EXPECT_LT(peak, 32767) << slot << " clips";
        // The RMS level catches a sound that is only a click: one spike of 3100 in a second of
        // silence passes the peak check but has an RMS of about 21.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 300.0) << slot;
        if (recipe->loopLength > 0.0f) {
            // A loop keeps time to the sample and has no silent gap where it joins itself.
            EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(recipe->loopLength * 22050))) << slot;
            // Gives the largest absolute sample in a range; 441 samples are 20 ms at this rate.
            const auto loudest = [](auto first, auto last) {
                int peak = 0;
                for (; first != last; ++first) peak = std::max(peak, std::abs(static_cast<int>(*first)));
                return peak;
            };
            EXPECT_GT(loudest(samples.end() - 441, samples.end()), 1000) << slot << " fades out before it loops";
            EXPECT_GT(loudest(samples.begin(), samples.begin() + 441), 1000) << slot << " starts with a gap";
            // A loop must not fade out, so the checks for one-shots below do not apply to it.
            continue;
        }
        // The limit is ten seconds, or 220500 samples.
        EXPECT_LT(samples.size(), 22050u * 10u) << slot << " is far too long";
        // A click-free end: the last samples have faded out.
        EXPECT_LT(std::abs(static_cast<int>(samples.back())), 2000) << slot;
    }
}

TEST(SoundSynthTest, UnknownSlotsGetADistinctBlipAndRenderingIsRepeatable) {
    const SoundRecipe a = SoundSynth::RecipeFor("SomeNewSlot");
    const SoundRecipe b = SoundSynth::RecipeFor("AnotherNewSlot");
    ASSERT_FALSE(a.voices.empty());
    // The pitch has to depend on the slot name, so two unknown slots can be told apart by ear.
    EXPECT_NE(a.voices[0].startHz, b.voices[0].startHz);
    // Compares sample by sample, so any noise in a recipe must come out the same on each render.
    EXPECT_EQ(SoundSynth::Render(*SoundSynth::Find("EnemyHit"), 44100), SoundSynth::Render(*SoundSynth::Find("EnemyHit"), 44100));
    // Even at one sample a second a short blip must not round down to nothing.
    EXPECT_FALSE(SoundSynth::Render(a, 1).empty());
}

TEST(SoundBankTest, OpensOnTheDummyDriverAndPlaysSlotsByName) {
    // The silent driver unless the environment names another.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SoundBank bank;
    ASSERT_TRUE(bank.Open());
    // Asked before the wait on purpose: a slot is known as soon as the bank opens, even if its
    // sound is still being made.
    for (const char* slot : kSlots) EXPECT_TRUE(bank.HasSlot(slot)) << slot;
    bank.WaitUntilReady();
    EXPECT_GE(bank.PlaySound("EnemyHit"), 0);
    LogCapture log;
    EXPECT_GE(bank.PlaySound("NotASlotYet"), 0);
    EXPECT_TRUE(log.Contains("NotASlotYet"));
    EXPECT_TRUE(bank.HasSlot("NotASlotYet"));
    bank.Close();
    EXPECT_EQ(bank.PlaySound("EnemyHit"), -1) << "a closed bank plays nothing";
}

}  // namespace
}  // namespace ok::test

namespace ok::test {
namespace {

// Slots are synthesised off the main thread: asking early never waits for the synthesis, and
// every slot arrives exactly once with the length announced before it was made.
TEST(SoundBankTest, SlotsAskedForEarlyAreSkippedNotWaitedFor) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SoundBank bank;
    std::vector<std::string> arrived;
    // Set before Open, which starts the synthesis, so no arrival is missed. The list is read only
    // after WaitUntilReady has returned.
    bank.SetReadyListener([&arrived](std::string_view slot) { arrived.emplace_back(slot); });
    const auto renderStart = std::chrono::steady_clock::now();
    // Renders the same music here to learn its length and how long synthesis takes on this
    // machine, which gives the time limit below a fair scale.
    const std::size_t musicSamples = SoundSynth::Render(*SoundSynth::Find("MusicTrack1"), 44100).size();
    const auto renderTime = std::chrono::steady_clock::now() - renderStart;
    ASSERT_TRUE(bank.Open());
    ASSERT_TRUE(bank.HasSlot("MusicTrack1"));
    EXPECT_NEAR(bank.ClipSeconds("MusicTrack1"), static_cast<double>(musicSamples) / bank.SampleRate(), 1e-3);
    LogCapture log;
    const auto askStart = std::chrono::steady_clock::now();
    const int channel = bank.PlaySound("MusicTrack1");
    const auto askTime = std::chrono::steady_clock::now() - askStart;
    // Either outcome is valid, depending on whether the worker has already finished the music.
    EXPECT_TRUE(channel >= 0 || bank.IsPending("MusicTrack1"));
    // The limit is relative: if rendering takes 200 ms, asking must take less than 100 ms.
    EXPECT_LT(askTime, renderTime / 2) << "asking for a slot waited for its synthesis";
    EXPECT_FALSE(log.Contains("MusicTrack1")) << "a known slot is not an unknown one while it is made";

    bank.WaitUntilReady();
    EXPECT_TRUE(bank.AllReady());
    // Sorting puts equal names side by side, which is what adjacent_find needs to spot a
    // duplicate.
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(std::adjacent_find(arrived.begin(), arrived.end()), arrived.end()) << "a slot arrived twice";
    EXPECT_EQ(arrived.size(), SoundSynth::Recipes().size());
    for (const SoundRecipe& recipe : SoundSynth::Recipes()) {
        ASSERT_NE(bank.Chunk(recipe.slot), nullptr) << recipe.slot;
        EXPECT_FALSE(bank.IsPending(recipe.slot));
    }
    bank.Close();
}

// Closes straight after opening, when slots may still be in the making, and repeats it three times
// so that each Open also follows a Close that cut the work short.
TEST(SoundBankTest, ClosingWhileSynthesisingStopsTheWorker) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SoundBank bank;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(bank.Open());
        bank.Close();
        EXPECT_FALSE(bank.HasSlot("EnemyHit"));
        EXPECT_EQ(bank.PlaySound("EnemyHit"), -1);
    }
}

}  // namespace
}  // namespace ok::test
