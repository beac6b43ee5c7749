#pragma once
// The scene objects a battle is built over (what a scene editor would wire up).
namespace ok {

class GameObject;

struct BattleSceneRefs {
    GameObject* towersParent = nullptr;
    GameObject* bulletsParent = nullptr;
    GameObject* enemiesParent = nullptr;
    GameObject* effectsParent = nullptr;
    GameObject* towerSpotsContainer = nullptr;  // the selected world's spots, in id order
    GameObject* enemyPathContainer = nullptr;   // the selected world's path nodes, in order
    GameObject* portal = nullptr;
    GameObject* goalRecipe = nullptr;            // named "Goal", carries a Clickable
    GameObject* protectRecipe = nullptr;         // the shield around the recipe, with a Clickable
    GameObject* rangeCircle = nullptr;
    GameObject* uiRoot = nullptr;
};

}  // namespace ok
