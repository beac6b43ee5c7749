// Playing sounds in the frame loop allocates nothing once the manager is warm.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "audio/AudioFixture.h"
#include "audio/NullAudioBackend.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// The sanitizer owns the allocation operators; under it the count is not taken.
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace ok::test {
namespace {

TEST_F(AudioTest, PlayingInTheFrameLoopAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
    AudioManager& audio = AudioManager::Create(std::make_unique<NullAudioBackend>(0.15f));
    FakeAudioUi ui;
    audio.SetUiState(&ui);
    audio.Start(3.0f);
    AudioLibrary& lib = audio.Library();
    SoundHandle held;
    auto frame = [&](int i) {
        audio.PlayOneShot(lib.EnemyHit);
        audio.PlayOneShotEffect(lib.ChipCannonFireAdvanced, {0.5f, 1.0f, 0.0f});
        audio.PlayOneShot(lib.CoinSound);
        audio.PlayOneShotHighPriority(lib.NewWave);
        audio.PlaySlot("EnemyKill");
        // A loop held for a frame, then stopped.
        audio.StopLoopingAudio(held, lib.MixerFireAdvanced);
        held = audio.PlayLooping(lib.MixerFireAdvanced);
        audio.StopLoopingSlot(audio.StartLoopingSlot("SteamBlasterAdvanced"));
        ui.pauses = i % 50 < 25;
        if (i == 60) audio.AddMusicTrack(lib.LoseGame, 0.0f);
        if (i == 120) audio.RemoveMusicTrack(lib.LoseGame);
        MainLoop::Tick(kFrame);
    };
    for (int i = 0; i < 200; ++i) frame(i);
    const long before = g_allocations.load();
    for (int i = 0; i < 600; ++i) frame(i);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace ok::test
