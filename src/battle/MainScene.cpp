#include "battle/MainScene.h"

#include "battle/actions/Actions.h"

#include <cmath>
#include <numbers>

#include "battle/Battle.h"
#include "battle/LosePanelsView.h"
#include "battle/PrestigeCompletePanel.h"
#include "battle/PrestigeConfirmation.h"
#include "battle/ProtectPanelView.h"
#include "battle/WorldSelect.h"
#include "battle/ScreenEffectViews.h"
#include "ui/panels/NewBuyTower.h"
#include "battle/TowerPanelsFlow.h"
#include "ui/CancelClickCatcher.h"
#include "ui/PanelsBuilder.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "battle/WorldLayout.h"
#include "battle/WorldTransitionFade.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Camera.h"
#include "engine/Clickable.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/PrefabReader.h"
#include "engine/Props.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TemplateLibrary.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "towers/TowerSpot.h"

namespace ok {
namespace {

// A template instance, or a plain object carrying a generic sprite when the template is missing
// (so a world still draws and plays with incomplete content).
GameObject& Spawn(GameObject& parent, std::string_view templateName, std::string_view fallbackSprite, Vec2 size) {
    if (const GameObject* prefab = TemplateLibrary::Get().Find(templateName)) {
        if (GameObject* copy = GameObject::Instantiate(*prefab, &parent)) return *copy;
    }
    GameObject& object = parent.CreateChild(std::string(templateName));
    auto& sprite = object.AddComponent<Sprite>();
    sprite.id = std::string(fallbackSprite);
    sprite.size = size;
    return object;
}

void BuildPath(GameObject& world, GameObject& pathNodes, const WorldLayout& layout) {
    GameObject& segments = world.CreateChild("PathSegments");
    for (std::size_t i = 0; i < layout.path.size(); ++i) {
        GameObject& node = pathNodes.CreateChild("Node" + std::to_string(i));
        node.GetTransform().SetLocalPosition({layout.path[i].x, layout.path[i].y, 0.0f});
        if (i == 0) continue;
        const Vec2 a = layout.path[i - 1], b = layout.path[i];
        const Vec2 d = b - a;
        GameObject& seg = Spawn(segments, "PathSegment", "world/Path", {1.0f, 0.45f});
        seg.SetName("PathSegment" + std::to_string(i - 1));
        seg.GetTransform().SetLocalPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 5.0f});
        seg.GetTransform().SetLocalRotation(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
        if (auto* sprite = seg.GetComponent<Sprite>()) sprite->size.x = d.Length() + sprite->size.y;
    }
}

// World pieces carry one colour per theme ("color_kitchen", ...); the sprite takes its world's.
void ApplyTheme(GameObject& object, const std::string& theme) {
    auto* props = object.GetComponent<Props>();
    auto* sprite = object.GetComponent<Sprite>();
    if (props != nullptr && sprite != nullptr && !theme.empty()) {
        if (auto color = PrefabReader::ParseColor(props->GetString("color_" + theme, ""))) sprite->color = *color;
    }
    for (const auto& child : object.Children()) ApplyTheme(*child, theme);
}

// The world map and the two prestige panels, on their frames of the registry.
WorldSelect* BuildWorldPanels(Battle& battle) {
    const UIManager& ui = UIManager::Get();
    PrestigeConfirmation* confirmation = nullptr;
    if (Popup* popup = ui.GetPrestigeConfirmation()) {
        confirmation = &popup->GetGameObject().AddComponent<PrestigeConfirmation>();
        confirmation->Init(battle, *popup);
    }
    if (Popup* popup = ui.GetPrestigeCompletePanel()) popup->GetGameObject().AddComponent<PrestigeCompletePanel>().Init(*popup);
    Popup* popup = ui.GetWorldSelectPanel();
    if (popup == nullptr || battle.GetWorldManager() == nullptr) return nullptr;
    auto& map = popup->GetGameObject().AddComponent<WorldSelect>();
    map.Init(battle, *battle.GetWorldManager(), *popup, confirmation);
    return &map;
}

// Every panel of the interface, as popups, with the tower panels wired to the battle.
void BuildPanels(Battle& battle, const BattleSceneRefs& refs) {
    BattlePanels panels = PanelsBuilder::Build(*refs.uiRoot);
    if (panels.panelContainer == nullptr || panels.cancelCatcher == nullptr) return;
    UIManager::Get().Init(*panels.panelContainer, *panels.cancelCatcher, nullptr, battle.GetTowersController(),
                          panels.chestOpening);
    if (NewBuyTower* buy = UIManager::Get().GetBuyTower()) buy->Init(battle.GetWorldManager(), battle.GetTowerUnlocksManager(), battle.GetWaves());
    refs.uiRoot->AddComponent<TowerPanelsFlow>().Attach(battle, refs.rangeCircle);
    battle.GetActions().BindPanels();
    battle.AttachPanels();
    auto& lose = refs.uiRoot->AddComponent<LosePanelsView>();
    lose.Attach(battle, UIManager::Get().GetLoseGame(), UIManager::Get().GetTryAgainPanel());
    auto& protect = refs.uiRoot->AddComponent<ProtectPanelView>();
    protect.Attach(battle, UIManager::Get().GetProtectPanel());
    WorldSelect* map = BuildWorldPanels(battle);
    if (Scene* scene = refs.uiRoot->GetScene()) {
        scene->OnUpdate.Add([&lose, &protect, map](float) {
            lose.Update();
            protect.Update();
            if (map != nullptr) map->FrameUpdate();
        });
    }
    // The reach-wave banner also answers taps on the world map, so it is drawn over the panels.
    if (GameObject* banner = refs.uiRoot->Find("ReachWaveToUnlockBanner")) banner->SetParent(panels.panelContainer, false);
}

// Over everything, the interface included: the scene opens out of black.
void BuildTransitionFade(Battle& battle, GameObject& uiRoot) {
    GameObject& view = uiRoot.CreateChild("WorldTransitionFade");
    view.AddComponent<RectTransform>().Stretch();
    auto& image = view.AddComponent<Image>();
    image.spriteId = "ui/White";
    image.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
    image.raycastTarget = false;  // the battle holds taps itself while it matters
    battle.AttachTransitionFade(&view.AddComponent<WorldTransitionFade>());
}

}  // namespace

void MainScene::Register() {
    SceneManager::Get().RegisterBuilder(std::string(Name), [](Scene& scene) { Build(scene); });
}

int MainScene::SelectWorld() {
    if (auto selected = PersistentDataManager::Get().LoadSelectedWorldData()) WorldSetup::SetWorldIndex(selected->world_index);
    return WorldSetup::WorldIndex();
}

void MainScene::Build(Scene& scene) {
    // The saved choice comes first: the path, the spots, the portal and the recipe are that world's.
    const int worldIndex = SelectWorld();
    auto layout = WorldLayout::Load(worldIndex);
    if (!layout) layout = WorldLayout{};
    // The battlefield sits a little below the screen's middle: the portal at its top then
    // clears the resource bar, and the recipe at its foot still clears the bottom edge.
    Camera::Main().SetPosition({0.0f, MainScene::kFieldLift});

    BattleSceneRefs refs;
    GameObject& world = scene.CreateObject("World" + std::to_string(worldIndex));
    GameObject& pathNodes = world.CreateChild("EnemyPath");
    pathNodes.SetActive(false);
    BuildPath(world, pathNodes, *layout);
    refs.enemyPathContainer = &pathNodes;

    GameObject& spots = world.CreateChild("TowerSpots");
    for (const TowerSpotLayout& s : layout->towerSpots) {
        GameObject& spot = Spawn(spots, "TowerSpot", "world/Spot", {0.7f, 0.7f});
        spot.SetName("TowerSpot" + std::to_string(s.id));
        spot.GetTransform().SetLocalPosition({s.position.x, s.position.y, 4.0f});
        if (spot.GetComponent<Clickable>() == nullptr) spot.AddComponent<Clickable>();
        if (spot.GetComponent<Collider2D>() == nullptr) spot.AddComponent<Collider2D>().radius = 0.35f;
        auto* towerSpot = spot.GetComponent<TowerSpot>();
        if (towerSpot == nullptr) towerSpot = &spot.AddComponent<TowerSpot>();
        towerSpot->SetTowerLocation(s.towerPosition);
    }
    refs.towerSpotsContainer = &spots;

    GameObject& portal = Spawn(world, "Portal", "world/Portal", {1.0f, 1.0f});
    portal.GetTransform().SetLocalPosition({layout->portal.x, layout->portal.y, 3.0f});
    portal.GetTransform().SetLocalScale({layout->portalScale, layout->portalScale, 1.0f});
    refs.portal = &portal;

    GameObject& goal = Spawn(world, "Recipe", "world/Recipe", {0.9f, 0.9f});
    goal.SetName("Goal");
    goal.GetTransform().SetLocalPosition({layout->recipe.x, layout->recipe.y, 3.0f});
    if (goal.GetComponent<Clickable>() == nullptr) goal.AddComponent<Clickable>();
    if (goal.GetComponent<Collider2D>() == nullptr) goal.AddComponent<Collider2D>().radius = 0.45f;
    refs.goalRecipe = &goal;
    // The shield lies behind the recipe and reaches past its rim: a tap on the recipe opens the
    // protection shop, a tap on the ring around it shows the shield's reminder.
    GameObject& shield = Spawn(goal, "ProtectRecipe", "fx/ForceField", {1.5f, 1.5f});
    shield.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    if (shield.GetComponent<Clickable>() == nullptr) shield.AddComponent<Clickable>();
    if (shield.GetComponent<Collider2D>() == nullptr) shield.AddComponent<Collider2D>().radius = 0.75f;
    shield.SetActive(false);
    refs.protectRecipe = &shield;

    ApplyTheme(world, layout->theme);

    refs.towersParent = &scene.CreateObject("Towers");
    refs.enemiesParent = &scene.CreateObject("Enemies");
    refs.bulletsParent = &scene.CreateObject("Bullets");
    refs.effectsParent = &scene.CreateObject("Effects");

    GameObject& range = Spawn(world, "RangeCircle", "fx/RangeCircle", {1.0f, 1.0f});
    range.SetActive(false);
    refs.rangeCircle = &range;
    refs.uiRoot = &scene.CreateObject("UI");

    GameObject& battleObject = scene.CreateObject("Battle");
    Battle& battle = battleObject.AddComponent<Battle>();
    battle.Start(refs);
    if (battle.Initialized()) {
        BuildPanels(battle, refs);
        BuildTransitionFade(battle, *refs.uiRoot);
    }
    ScreenEffectViews::Build(scene, battle);
    scene.OnUpdate.Add([&battle](float realDt) { battle.FrameUpdate(realDt); });
}

Battle* MainScene::ActiveBattle() {
    Scene* scene = SceneManager::Get().ActiveScene();
    return scene != nullptr ? scene->FindComponent<Battle>(true) : nullptr;
}

}  // namespace ok
