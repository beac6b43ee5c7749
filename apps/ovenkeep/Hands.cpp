/*
 * Finds buttons by object name, looks for free places on the canvas and injects taps through
 * Input. Canvas, world and screen points are separate spaces: EmptyCanvasPoint gives a point for
 * TapCanvas, while TapReachesWorld checks a point meant for TapWorld.
 */
#include "Hands.h"

#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/CancelClickCatcher.h"

namespace ok::app {
namespace {

constexpr Vec2 kCanvasSize{1080.0f, 1920.0f};

void CollectNamed(GameObject& object, const std::string& name, std::vector<GameObject*>& out) {
    // An object about to be destroyed is skipped with all its children, so no button in it is
    // offered.
    if (object.IsDestroyPending()) return;
    if (object.Name() == name) out.push_back(&object);
    for (const auto& child : object.Children()) CollectNamed(*child, name, out);
}

bool OnlyCatcherUnder(Vec2 canvas, const Scene* scene) {
    GameObject* ui = EventSystem::RaycastUI(canvas, scene);
    return ui == nullptr || ui->GetComponent<CancelClickCatcher>() != nullptr;
}

}  // namespace

void Hands::FindButtons(const std::string& name, std::vector<Button*>& out) {
    out.clear();
    Scene* scene = SceneManager::Get().ActiveScene();
    if (scene == nullptr) return;
    const std::size_t slash = name.find('/');
    // "Shop/Close" gives the head "Shop" and leaves "Close" to be found inside each match. Without
    // a slash, substr takes the whole name.
    const std::string head = name.substr(0, slash);
    std::vector<GameObject*> named;
    for (const auto& root : scene->Roots()) CollectNamed(*root, head, named);
    for (GameObject* object : named) {
        GameObject* target = slash == std::string::npos ? object : object->Find(name.substr(slash + 1));
        if (Button* button = target != nullptr ? target->GetComponent<Button>() : nullptr) out.push_back(button);
    }
}

Button* Hands::PickButton(const std::vector<Button*>& buttons) {
    for (Button* button : buttons) {
        // Several objects may share a name, so the first that can be pressed wins. If none can,
        // the first is returned anyway, and null means that no such button exists.
        if (button->CanBePressed()) return button;
    }
    return buttons.empty() ? nullptr : buttons.front();
}

Button* Hands::FindButton(const std::string& name) {
    std::vector<Button*> buttons;
    FindButtons(name, buttons);
    return PickButton(buttons);
}

Vec2 Hands::ScreenPointOf(const Button& button) {
    if (const auto* rect = button.GetGameObject().GetComponent<RectTransform>()) {
        return Camera::Main().CanvasToScreen(rect->CanvasRect().Center());
    }
    return {};
}

bool Hands::IsEmptyCanvasPoint(Vec2 canvas) {
    const Scene* scene = SceneManager::Get().ActiveScene();
    // Both layers must be clear: the UI at the canvas point and the clickable objects at the same
    // point in the world.
    return OnlyCatcherUnder(canvas, scene) && Physics2D::RaycastClickable(Camera::Main().CanvasToWorld(canvas), scene) == nullptr;
}

std::optional<Vec2> Hands::EmptyCanvasPoint() {
    constexpr float kStep = 40.0f;
    const Vec2 centre{kCanvasSize.x * 0.5f, kCanvasSize.y * 0.5f};
    // 1920 / 40 gives 48 rings. Ring 24 already reaches the top and bottom edges (24 * 40 = 960),
    // and points beyond the canvas are skipped below.
    const int rings = static_cast<int>(kCanvasSize.y / kStep);
    for (int r = 0; r <= rings; ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                // Keeps just the rim of the square: ring 0 is the centre, ring 1 its 8 neighbours.
                // Inner points were tried in earlier rings, so the search works outwards.
                if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
                const Vec2 p{centre.x + static_cast<float>(dx) * kStep, centre.y + static_cast<float>(dy) * kStep};
                if (p.x < 0 || p.y < 0 || p.x > kCanvasSize.x || p.y > kCanvasSize.y) continue;
                if (IsEmptyCanvasPoint(p)) return p;
            }
        }
    }
    return std::nullopt;
}

bool Hands::TapReachesWorld(Vec2 world) {
    // The tower panel's catcher hands a tap on to the spot under it; any other panel takes it.
    const GameObject* ui = EventSystem::RaycastUI(Camera::Main().WorldToCanvas(world), SceneManager::Get().ActiveScene());
    return ui == nullptr || ui->Name() == "UpgradeSellTowerCancelCatcher";
}

void Hands::TapWorld(Vec2 world) { Input::Get().InjectTapAtWorld(world); }

void Hands::TapCanvas(Vec2 canvas) { Input::Get().InjectTapAtCanvas(canvas); }

}  // namespace ok::app
