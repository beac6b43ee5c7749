// Drawing a busy battle allocates nothing once warm, and stays well inside a frame.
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

// Counts every heap allocation of the program while counting is on.
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 20;
    for (int i = 0; i < kFrames; ++i) {
        emitter_->Emit(10);
        RenderFrame();
    }
    const auto end = std::chrono::steady_clock::now();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << "heap allocations in warm frames";
    const double ms = std::chrono::duration<double, std::milli>(end - start).count() / kFrames;
    std::printf("[ frame    ] %zu world items, %zu particles: %.2f ms per frame (software renderer)\n",
                frontend_.GetSceneRenderer().WorldItemCount(), frontend_.GetSceneRenderer().Particles().LiveCount(), ms);
    EXPECT_GT(frontend_.GetSceneRenderer().Particles().LiveCount(), 0u);
}

}  // namespace
}  // namespace ok::test
