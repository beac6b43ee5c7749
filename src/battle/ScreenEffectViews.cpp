/*
 * Creates the two full-screen effect objects under one root, each with a sprite, a material and a
 * shader name, and leaves them inactive. Make also ties the glow's countdown to the scene's
 * update, and Build adds the link from the rewind view to its battle.
 */
#include "battle/ScreenEffectViews.h"

#include <string>

#include "battle/Battle.h"
#include "battle/ScreenEdgeFlash.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace ok {
namespace {

GameObject& View(GameObject& root, std::string_view name, std::string_view sprite, std::string_view shader) {
    GameObject& view = root.CreateChild(std::string(name));
    // In front of everything in the world; the front end draws it over the interface too.
    view.GetTransform().SetLocalPosition({0.0f, 0.0f, -50.0f});
    auto& s = view.AddComponent<Sprite>();
    s.id = std::string(sprite);
    // Twice the camera's half extents, so the sprite spans the camera's full width and height.
    s.size = {Camera::kHalfWidth * 2.0f, Camera::kHalfHeight * 2.0f};
    s.order = 1000;
    view.AddComponent<Material>().shader = std::string(shader);
    view.SetActive(false);
    return view;
}

}  // namespace

ScreenEffectViews::Views ScreenEffectViews::Make(Scene& scene) {
    GameObject& root = scene.CreateObject(std::string(RootName));
    Views views;
    views.rewind = &View(root, RewindName, "fx/VhsRewind", "vhs_rewind");
    GameObject& edge = View(root, EdgeFlashName, "fx/ScreenEdgeFlash", "edge_flash");
    auto& flash = edge.AddComponent<ScreenEdgeFlash>();
    views.edgeFlash = &flash;
    // Subscribed on the scene, so it is called even while the view is inactive; the glow's Update
    // returns at once when nothing is flashing.
    scene.OnUpdate.Add([&flash](float realDt) { flash.Update(realDt); });
    return views;
}

void ScreenEffectViews::Build(Scene& scene, Battle& battle) {
    const Views views = Make(scene);
    // Only the rewind is handed over, as the glow already runs from the subscription made in Make.
    battle.AttachVhsRewindView(views.rewind);
}

}  // namespace ok
