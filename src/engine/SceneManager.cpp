#include "engine/SceneManager.h"

#include "engine/MainLoop.h"
#include "platform/Log.h"

namespace ok {

SceneManager& SceneManager::Get() {
    // Never destroyed: tearing a scene down during static destruction would run game
    // destructors against singletons that may already be gone. The process exit frees it.
    static auto* instance = new SceneManager();
    return *instance;
}

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    for (Entry& e : builders_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    builders_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::HasBuilder(std::string_view name) const { return FindBuilder(name) != nullptr; }

const SceneManager::Entry* SceneManager::FindBuilder(std::string_view name) const {
    for (const Entry& e : builders_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
    if (FindBuilder(name) == nullptr) {
        Log::Error("Scene \"" + std::string(name) + "\" is not known; nothing is loaded.");
        return;
    }
    pending_.assign(name);
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
    const Entry* entry = FindBuilder(name);
    if (entry == nullptr) {
        Log::Error("Scene \"" + std::string(name) + "\" is not known; nothing is loaded.");
        return false;
    }
    if (MainLoop::InFrame() || loading_) {
        pending_.assign(name);  // never pull the scene away from under a frame or a builder
        return false;
    }
    pending_.clear();
    return Load(*entry);
}

Scene& SceneManager::CreateEmptyScene(std::string name) {
    if (loading_) {
        Log::Error("CreateEmptyScene was called while a scene was being built; the scene being built is kept.");
        return *active_;
    }
    Discard();
    pending_.clear();
    active_ = std::make_unique<Scene>(std::move(name));
    ++loadCount_;
    return *active_;
}

bool SceneManager::PerformPendingLoad() {
    if (pending_.empty()) return false;
    const std::string name = std::move(pending_);
    pending_.clear();
    const Entry* entry = FindBuilder(name);
    if (entry == nullptr) return false;  // unregistered since it was asked for
    return Load(*entry);
}

bool SceneManager::Load(const Entry& entry) {
    // Copy: a builder may register builders (and so move the entry) while it runs.
    const Builder builder = entry.builder;
    const std::string name = entry.name;
    // The old scene goes first, so nothing the new one builds can find the old objects.
    Discard();
    active_ = std::make_unique<Scene>(name);
    ++loadCount_;
    loading_ = true;
    if (builder) builder(*active_);
    loading_ = false;
    GameObject::DestroyMarked();  // what the builder threw away at once
    OnSceneLoaded.Invoke(*active_);
    return true;
}

void SceneManager::Discard() {
    if (!active_) return;
    GameObject::DestroyMarked();
    active_.reset();
}

void SceneManager::Reset() {
    Discard();
    builders_.clear();
    pending_.clear();
    loadCount_ = 0;
    OnSceneLoaded.Clear();
}

}  // namespace ok
