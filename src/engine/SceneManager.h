#pragma once
// Scene loading by name. A name is bound to a builder that fills a fresh, empty scene; loading
// a scene throws the current one away (all its objects, and the routines and tweens bound to
// it) and builds the new one. Anything static in the process survives.
//
// LoadScene defers the switch to the end of the current frame (MainLoop::Tick), so the frame
// that asked finishes on the old scene. LoadSceneImmediate is for start-up and tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Scene.h"

namespace ok {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Get();

    // Replaces an earlier builder of the same name.
    void RegisterBuilder(std::string name, Builder builder);
    bool HasBuilder(std::string_view name) const;

    Scene* ActiveScene() const { return active_.get(); }
    // Serial of the active scene, 0 when there is none.
    uint64_t ActiveSerial() const { return active_ ? active_->Serial() : 0; }

    // Unknown names are logged and ignored. A second request in the same frame replaces the first.
    void LoadScene(std::string_view name);
    // Loads at once; during a frame step it defers like LoadScene instead.
    bool LoadSceneImmediate(std::string_view name);
    // Makes an empty active scene with no builder (tests, tools), discarding the current one.
    Scene& CreateEmptyScene(std::string name);

    bool IsLoadPending() const { return !pending_.empty(); }
    const std::string& PendingScene() const { return pending_; }
    // The main loop's end-of-frame step. Returns whether a scene was loaded.
    bool PerformPendingLoad();
    // How many scenes were loaded since start-up (or Reset).
    uint64_t LoadCount() const { return loadCount_; }

    // Raised after a scene was built.
    Event<Scene&> OnSceneLoaded;

    // Drops the active scene and every builder (tests).
    void Reset();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    const Entry* FindBuilder(std::string_view name) const;
    bool Load(const Entry& entry);
    void Discard();

    std::vector<Entry> builders_;
    std::unique_ptr<Scene> active_;
    std::string pending_;
    uint64_t loadCount_ = 0;
    bool loading_ = false;
};

}  // namespace ok
