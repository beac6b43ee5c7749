#pragma once
// The towers test world with the shipped tower templates (their animations, events and
// ammunition models), a recorder of looping sounds, and helpers to read the content's timings.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/GameObject.h"
#include "engine/TemplateLibrary.h"
#include "towers/TowerTypeName.h"
#include "towers/TowerView.h"
#include "towers/TowersTestWorld.h"

namespace ok::test {

inline const GameObject* FindShippedTowerOrTestTemplate(std::string_view name) {
    if (const GameObject* shipped = TemplateLibrary::Get().Find("towers", name)) return shipped;
    return FindTestTemplate(name);
}

class LoopingFeedback : public RecordingFeedback {
public:
    int StartLoop(std::string_view slot) override {
        ++loopStarts;
        const int handle = ++lastHandle;
        playing.insert(handle);
        loopSlots.emplace_back(slot);
        return handle;
    }
    void StopLoop(int handle) override {
        EXPECT_EQ(playing.erase(handle), 1u) << "stopped a loop that was not playing";
    }
    int loopStarts = 0;
    int lastHandle = 0;
    std::set<int> playing;
    std::vector<std::string> loopSlots;
};

class KindsTestWorld : public TowersTestWorld {
protected:
    static constexpr float kDt = 0.02f;

    // The test world, its towers built from the shipped templates.
    void BuildKinds(bool realBullets = false) {
        Build(realBullets);
        IBulletsController& shooter = realBullets ? static_cast<IBulletsController&>(*bullets) : recorded;
        towers->Init(*root->Find("Towers"), *enemies, shooter, nullptr, &FindShippedTowerOrTestTemplate);
        towers->SetFeedback(&loops);
        if (bullets) bullets->SetFeedback(&loops);
    }

    // The time of a named event in a shipped tower's clip; fails the test when there is none.
    static float EventTime(TowerType type, std::string_view clipName, std::string_view eventName) {
        const GameObject* prefab = TemplateLibrary::Get().Find("towers", TowerTypeName(type));
        const Animator* animator = prefab != nullptr ? prefab->GetComponent<Animator>() : nullptr;
        const AnimatorController* controller = animator != nullptr ? animator->Controller() : nullptr;
        if (controller != nullptr) {
            const int clip = controller->FindClip(clipName);
            if (clip >= 0) {
                for (const auto& e : controller->Clips()[static_cast<std::size_t>(clip)].events) {
                    if (e.name == eventName) return e.time;
                }
            }
        }
        ADD_FAILURE() << TowerTypeName(type) << " has no " << eventName << " in " << clipName;
        return 0.0f;
    }

    // Steps n frames of kDt (battle and real time alike).
    void Run(int frames, bool fastForward = false) {
        for (int i = 0; i < frames; ++i) Step(kDt, kDt, fastForward);
    }
    static int Frames(float seconds) { return static_cast<int>(seconds / kDt + 0.5f); }

    static bool Shown(const Tower& tower, std::string_view part) {
        const GameObject* object = tower.TowerView->GetGameObject().Find(part);
        return object != nullptr && object->ActiveSelf();
    }

    LoopingFeedback loops;
};

}  // namespace ok::test
