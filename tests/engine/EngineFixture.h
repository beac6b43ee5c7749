#pragma once
// A fresh engine for each test: no scenes or builders, no routines or tweens, a clean clock and
// input, and one empty active scene to build in.
#include <gtest/gtest.h>

#include "engine/MainLoop.h"
#include "engine/SceneManager.h"

namespace ok::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainLoop::ResetAll();
        scene = &SceneManager::Get().CreateEmptyScene("Test");
    }
    void TearDown() override { MainLoop::ResetAll(); }

    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) MainLoop::Tick(dt);
    }

    Scene* scene = nullptr;
};

}  // namespace ok::test
