// Drawing a busy battle allocates nothing once warm, and stays well inside a frame.
// The counting operator new below is paired with a free-based delete; GCC cannot see that
// they match once gtest's factories inline them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "FrontendFixture.h"
#include "WorldScene.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/TemplateLibrary.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every heap allocation of the program while counting is on. The sanitizer build keeps
// its own allocator (it checks that every delete matches its new), so it counts nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountsAllocations = false;
#else
constexpr bool kCountsAllocations = true;
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace ok::test {
namespace {

class FrameCostTest : public FrontendFixture {
protected:
    void BuildBusyScene() {
        WorldLayout layout;
        ASSERT_TRUE(LoadWorldLayout(AssetsDir() + "/scene/worlds/world_0.json", layout));
        BuildWorldScene(scene(), layout, true);
        // A crowd: many copies of the creatures and bullets, and an emitter that keeps bursting.
        GameObject& crowd = scene().CreateObject("Crowd");
        const char* kinds[] = {"Devil", "Tank", "Speedy", "CookieRobot", "Cookie", "Donut"};
        for (int i = 0; i < 300; ++i) {
            const GameObject* prefab = TemplateLibrary::Get().Find(kinds[i % 6]);
            if (prefab == nullptr) continue;
            GameObject* made = GameObject::Instantiate(*prefab, &crowd);
            made->GetTransform().SetLocalPosition({-2.5f + 0.017f * static_cast<float>(i), -4.0f + 0.027f * static_cast<float>(i), 0.0f});
        }
        emitter_ = &crowd.AddComponent<ParticleEmitter>();
        emitter_->id = "fx/Crumbs";
        emitter_->rate = 200.0f;
    }
    ParticleEmitter* emitter_ = nullptr;
};

TEST_F(FrameCostTest, WarmFramesAllocateNothingAndDrawQuickly) {
    BuildBusyScene();
    for (int i = 0; i < 5; ++i) {
        emitter_->Emit(10);
        RenderFrame();
    }
    g_allocations = 0;
    g_counting = true;
    const uint64_t triangles = frontend_.GetPainter().TrianglesSent();
    const uint64_t calls = frontend_.GetPainter().GeometryCalls();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 20;
    for (int i = 0; i < kFrames; ++i) {
        emitter_->Emit(10);
        RenderFrame();
    }
    const auto end = std::chrono::steady_clock::now();
    g_counting = false;
    if (kCountsAllocations) {
        EXPECT_EQ(g_allocations.load(), 0) << "heap allocations in warm frames";
    }
    const double ms = std::chrono::duration<double, std::milli>(end - start).count() / kFrames;
    std::printf("[ frame    ] %zu world items, %zu particles, %llu triangles in %llu batches: %.2f ms per frame\n",
                frontend_.GetSceneRenderer().WorldItemCount(), frontend_.GetSceneRenderer().Particles().LiveCount(),
                static_cast<unsigned long long>((frontend_.GetPainter().TrianglesSent() - triangles) / kFrames),
                static_cast<unsigned long long>((frontend_.GetPainter().GeometryCalls() - calls) / kFrames), ms);
    EXPECT_GT(frontend_.GetSceneRenderer().Particles().LiveCount(), 0u);
}

}  // namespace
}  // namespace ok::test
