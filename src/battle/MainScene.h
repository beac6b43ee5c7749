#pragma once
// Builds the battle scene "Main": the selected world's path, spots, portal and recipe from its
// layout and the templates, the containers the battle fills, and the Battle itself.
#include <string_view>

namespace ok {

class Battle;
class Scene;

class MainScene {
public:
    static constexpr std::string_view Name = "Main";
    // World units the camera looks above the field's centre.
    static constexpr float kFieldLift = 0.3f;

    // Binds "Main" to the builder below (idempotent).
    static void Register();
    // Fills an empty scene and starts its battle. The battle is stepped by the scene's OnUpdate.
    static void Build(Scene& scene);
    // Settles the world a scene is built for: the saved choice when there is one (a start, a
    // travel and a restart all read it here), else the one already selected. The only place
    // that reads the choice, so the scene and the battle never disagree.
    static int SelectWorld();
    // The battle of the active scene, or null.
    static Battle* ActiveBattle();
};

}  // namespace ok
