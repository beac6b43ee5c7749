/*
 * Builds the JSON report of the running game by reading its managers, the active scene and the
 * current Battle. GameStateJson is the entry point: it fetches the battle through ActiveBattle,
 * writes the cheap numbers itself and asks the helpers above it for the larger parts. A helper
 * that makes several top-level entries returns an object that is merged into the report, while one
 * that makes a single entry has its result stored under that name. The entries about the battle
 * are missing altogether, not null, until an initialized battle exists; adverts, time, requests,
 * notifications and the log are reported without one.
 */
#include "GameStateJson.h"
#include "CardsStateJson.h"

#include "AwayStateJson.h"
#include "DroneStateJson.h"
#include "LoginStreakStateJson.h"
#include "GoalsStateJson.h"
#include "ShopStateJson.h"

#include <algorithm>
#include <map>
#include <string>

#include "battle/Battle.h"
#include "battle/EnemyTemplateName.h"
#include "battle/MainScene.h"
#include "battle/SceneInputData.h"
#include "battle/WorldSelect.h"
#include "economy/RewardHelper.h"
#include "engine/Image.h"
#include "meta/WorldManager.h"
#include "engine/PostEffects.h"
#include "battle/tutorial/TutorialManager.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyDamagePool.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "ScriptServer.h"
#include "battle/EventButton.h"
#include "meta/EventManager.h"
#include "meta/WorldSetup.h"
#include "platform/LocalNotifications.h"
#include "time/SecureTime.h"
#include "time/SecureTimeProvider.h"
#include "platform/RewardedAds.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowerTypeName.h"
#include "towers/TowersController.h"
#include "ui/PanelsBuilder.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "waves/Waves.h"

namespace ok::app {
namespace {

using nlohmann::json;

// The label a player reads on a button: its own text, else the first shown text inside it.
const Text* LabelOf(const GameObject& button) {
    // The button's own Text wins even when its value is empty; the children are searched only when
    // it has no Text component at all.
    if (const Text* own = button.GetComponent<Text>()) return own;
    return button.GetComponentInChildren<Text>(false);
}

// Goes by the end of the object's name. AddButtons and Banners() share this test, so an object
// that the HUD walk leaves out as a banner is the same kind that Banners() lists.
bool IsBanner(const GameObject& object) { return std::string_view(object.Name()).ends_with("Banner"); }

// The texts shown in an object, in drawing order (empty ones left out).
json ShownTexts(const GameObject& object) {
    json texts = json::array();
    std::vector<Text*> found;
    object.GetComponentsInChildren<Text>(found);
    for (const Text* text : found) {
        // With no text left the result is an empty array, not null, so a reader can loop over it
        // without a check.
        if (!text->value.empty()) texts.push_back(text->value);
    }
    return texts;
}

// Every button of the open panels, shown or not, by object name (the first of a name wins).
// With `hud` set the walk is over the screen's own widgets: panels and banners are left out.
void AddButtons(const GameObject& object, json& out, bool hud = false) {
    // Returning here cuts off the whole subtree, not just this object. Panels() must leave `hud`
    // off, because it starts the walk at an object that carries a Popup and would get no buttons
    // at all.
    if (hud && (object.GetComponent<Popup>() != nullptr || IsBanner(object) || object.Name() == PanelsBuilder::ContainerName)) {
        return;
    }
    // `out` is shared by the whole walk, and in Panels() by all the open popups, so this check is
    // what keeps a later button from replacing an earlier one of the same name. A parent is
    // entered before its children.
    if (const Button* b = object.GetComponent<Button>(); b != nullptr && !out.contains(object.Name())) {
        const Text* label = LabelOf(object);
        // A null text means no Text was found for the button, while an empty string means there is
        // a label with nothing in it.
        json entry = {{"visible", object.ActiveInHierarchy()},
                      {"interactable", b->interactable},
                      {"text", label != nullptr ? json(label->value) : json(nullptr)}};
        // Buttons that cost something show the price on a child of their own.
        if (const GameObject* price = object.Find("Price")) {
            // The "price" key is left out when there is no price text, so test for the key before
            // reading it.
            if (const Text* text = price->GetComponent<Text>()) entry["price"] = text->value;
        }
        out[object.Name()] = std::move(entry);
    }
    // Inactive children are walked too, which is why an entry carries "visible". `hud` is handed
    // down so that panels deeper in the tree are cut as well.
    for (const auto& child : object.Children()) AddButtons(*child, out, hud);
}

// The living enemies in the order of the state's enemy lists.
std::vector<const Enemy*> LivingEnemies(const Battle& b) {
    // Towers() and Enemies() both take their enemies from here. The shared filter and order are
    // what make a tower's target index fit enemy_list, so a change to either must stay in this one
    // place.
    std::vector<const Enemy*> living;
    for (const Enemy* e : b.GetEnemiesController()->ActiveEnemies()) {
        if (e->IsAlive()) living.push_back(e);
    }
    return living;
}

// What stands (as saved), and apart from it how each tower fights from frame to frame.
json Towers(const Battle& b) {
    const std::vector<const Enemy*> living = LivingEnemies(b);
    json towers = json::array();
    json combat = json::array();
    for (const TowerSpot* spot : b.GetTowerSpotManager()->GetTowerSpots()) {
        const Tower* t = spot->GetTower();
        // Empty spots are skipped, so a place in the array is not a spot id. The two arrays are
        // filled in step and can be matched by index or by "spot".
        if (t == nullptr) continue;
        towers.push_back({{"spot", spot->Id},
                          {"kind", std::string(TowerTypeName(t->TowerType))},
                          {"level", t->Level},
                          {"target_mode", static_cast<int>(t->TargetMode)},
                          {"kills", t->KillCount},
                          {"supercharged", t->IsSupercharged()},
                          {"charge_time", t->ChargeTime}});
        // Its target by its place in enemy_list; null once that enemy is gone.
        json target = nullptr;
        // The target is looked for among the living enemies by comparison alone. With A, B and C
        // alive and C as target the index is 2; once A has died, the next report gives 1, so an
        // index holds within one report only.
        if (const auto it = std::find(living.begin(), living.end(), t->CurrentTarget); it != living.end()) {
            target = it - living.begin();
        }
        // Times below zero are reported as 0, so -0.02 left of a stun reads as not stunned.
        combat.push_back({{"spot", spot->Id},
                          {"stunned", std::max(0.0f, t->StunnedDuration)},
                          {"reload", std::max(0.0f, t->ReloadProgress)},
                          {"target", target}});
    }
    return {{"towers", towers}, {"tower_combat", combat}};
}

json Enemies(const Battle& b) {
    // Counts start at 0 when a kind is first met, so a kind with no living enemy has no key here.
    std::map<std::string, int> byKind;
    json positions = json::array();
    json list = json::array();
    for (const Enemy* e : LivingEnemies(b)) {
        // These keys come from EnemyTemplateName, while "kind" in the list below comes from
        // EnemyKindName. Do not take a name from one and look it up in the other without checking
        // that both spell it alike.
        ++byKind[std::string(EnemyTemplateName(e->GetEnemyType()))];
        const Vec2 p = e->GetPosition();
        // Two numbers in braces become a JSON array [x, y]; the library makes a key and value of
        // such a pair only when its first element is a string. Position i belongs to the same
        // enemy as entry i of the list.
        positions.push_back({p.x, p.y});
        list.push_back({{"kind", std::string(EnemyKindName(e->GetEnemyType()))},
                        {"level", e->Level},
                        {"health", e->health},
                        {"max_health", e->startHealth},
                        {"distance", static_cast<float>(e->distance)},
                        {"stunned", std::max(0.0f, e->stunTimeLeft)}});
    }
    // "enemies" is the number of living enemies, taken from the positions array, not a list of
    // them.
    return {{"enemies", positions.size()}, {"enemies_by_kind", byKind}, {"enemy_positions", positions}, {"enemy_list", list}};
}

// Null when there is no active scene or it has no "UI" object. Hud() turns that into a null entry,
// Banners() into an empty array.
const GameObject* UiRoot() {
    const Scene* scene = SceneManager::Get().ActiveScene();
    return scene != nullptr ? scene->Find("UI") : nullptr;
}

// A missing object, an object without Text and an empty text all give an empty string. Where the
// difference matters, as in WorldMap(), Shown() is asked first.
std::string TextOf(const GameObject& root, std::string_view name) {
    const GameObject* object = root.Find(name);
    const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->value : std::string();
}

// The applied special event as the server sent it (texts raw, colour tags and all), the value
// each target has now, and whether the battle shows its button.
json SpecialEvent(const Battle& battle) {
    const EventManager& events = EventManager::Get();
    const EventData* data = events.GetSpecialEventData();
    if (data == nullptr) return nullptr;
    // The local shared pointer keeps the picture alive while its size is read, even if the manager
    // lets go of its own.
    const std::shared_ptr<const Picture> picture = events.GetPicture();
    // "drone_spawn" holds the results for the inputs 45 and 75, in that order. Both branches of
    // "picture" are spelled out as json because a conditional expression needs one common type.
    return {{"event_type", data->eventType},
            {"op", data->eventModifierOp},
            {"modifier", data->eventModifier},
            {"expire_time", data->expireTime},
            {"min_version", data->minVersion},
            {"title", data->title},
            {"message", data->message},
            {"text_color", data->textColor},
            {"image", data->image},
            {"picture", picture ? json{{"width", picture->width}, {"height", picture->height}} : json(nullptr)},
            {"button", EventButton::Shown(battle)},
            {"supercharge_cost", battle.GetTowersController()->GetTotalSuperchargingCosts()},
            {"recipe_shield_cost", Battle::GetRecipeProtectionCost()},
            {"drone_spawn", {events.GetDroneSpawn(45.0f), events.GetDroneSpawn(75.0f)}}};
}

// What the screen's own widgets show: the counters, the wave text and the buttons outside panels.
json Hud() {
    const GameObject* ui = UiRoot();
    if (ui == nullptr) return nullptr;
    // Starts as an object so that a HUD without buttons reads as {} and not as null.
    json buttons = json::object();
    AddButtons(*ui, buttons, true);
    return {{"soft", TextOf(*ui, "SoftText")},
            {"hard", TextOf(*ui, "HardText")},
            {"wave_text", TextOf(*ui, "WaveText")},
            {"buttons", buttons}};
}

// The banners on screen, by object name, with their texts.
json Banners() {
    json banners = json::array();
    const GameObject* ui = UiRoot();
    if (ui == nullptr) return banners;
    // The lambda has no name to call itself by while its type is still being deduced, so it is
    // passed to itself as `self`.
    auto walk = [&banners](const GameObject& object, auto& self) -> void {
        // The walk comes down from the root and stops at an inactive object, so checking the
        // object's own switch is enough: anything under a hidden parent is never reached.
        if (!object.ActiveSelf()) return;
        if (IsBanner(object)) {
            banners.push_back({{"name", object.Name()}, {"texts", ShownTexts(object)}});
            // The walk does not go below a banner, so a banner nested in another gets no entry of
            // its own; ShownTexts has already searched the outer one's children.
            return;
        }
        for (const auto& child : object.Children()) self(*child, self);
    };
    walk(*ui, walk);
    return banners;
}

json DamageNumbers() {
    json numbers = json::array();
    // Without a pool the result is an empty array, the same as when no number is showing.
    if (const EnemyDamagePool* pool = EnemyDamagePool::Instance()) {
        for (const EnemyDamageValue* number : pool->Active()) {
            const Text* label = number->Label();
            numbers.push_back({{"value", number->Damage()},
                               {"critical", number->Critical()},
                               {"text", label != nullptr ? label->value : std::string()}});
        }
    }
    return numbers;
}

json Panels(const Battle& b) {
    json popups = json::array();
    json stack = json::array();
    json buttons = json::object();
    json texts = json::object();
    const UIManager& ui = UIManager::Get();
    for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
        const Popup* popup = ui.PopupAt(i);
        // A slot of the manager can be null and a popup can be closed; both are passed over, so
        // buttons and texts come from open popups alone.
        if (popup == nullptr || !popup->IsOpen()) continue;
        popups.push_back(popup->GetGameObject().Name());
        AddButtons(popup->GetGameObject(), buttons);
        texts[popup->GetGameObject().Name()] = ShownTexts(popup->GetGameObject());
    }
    // The stack comes from the manager's own list of active popups and keeps that order, whereas
    // "popups" follows the index order of the loop above.
    for (const Popup* popup : ui.ActivePopups()) stack.push_back(popup->GetGameObject().Name());
    // The banner and the rewind are drawn over the battle, not popups, yet hold it as panels do.
    if (b.GetWaveBanner().IsShowing()) popups.push_back("WaveBanner");
    // These two names are added to "popups" only. They have no entry in the stack, the buttons or
    // the panel texts, so a reader must not expect one for each name.
    if (b.GetVhsRewind().IsPlaying()) popups.push_back("VhsRewind");
    return {{"popups", popups}, {"popup_stack", stack}, {"buttons", buttons}, {"panel_texts", texts}};
}

json LosePanels(const Battle& b) {
    const LoseState& lose = b.GetLoseState();
    const TryAgainState& retry = b.GetTryAgainState();
    // The button flags are combined with `visible`, so they read false while the panel is hidden,
    // whatever the state still holds. Title, checkpoint text and high score are passed on as they
    // are and mean something only while "visible" is true.
    return {{"lose_panel",
             {{"visible", lose.visible},
              {"title", lose.loseTextTitle},
              {"checkpoint_button", lose.visible && lose.showCheckpointButton},
              {"checkpoint_text", lose.checkpointText},
              {"first_wave_retry", lose.visible && lose.showFirstWaveRetry},
              {"new_high_score", lose.newHighScore},
              {"enemy", lose.visible ? json(std::string(EnemyTemplateName(lose.breachingKind))) : json(nullptr)}}},
            {"try_again", {{"visible", retry.visible}, {"cost", retry.cost}, {"hard_usable", retry.hardButtonUsable}}}};
}

// False for a missing object as well as for one that is inactive or sits under an inactive parent.
bool Shown(const GameObject& root, std::string_view name) {
    const GameObject* object = root.Find(name);
    return object != nullptr && object->ActiveInHierarchy();
}

// Every world as its manager keeps it, the keys and what the world being played earns.
json Worlds(const Battle& b) {
    const WorldManager* worlds = b.GetWorldManager();
    if (worlds == nullptr) return nullptr;
    json list = json::array();
    // Locked worlds are listed too, so the place in the list is the world's index.
    for (int i = 0; i < WorldManager::WorldCount; ++i) {
        const WorldManager::WorldData& w = worlds->Data(i);
        list.push_back({{"unlocked", w.Unlocked},
                        {"unlock_method", w.Method == WorldManager::UnlockMethod::Key ? "Key" : "ByDefault"},
                        {"highest_wave_index", w.HighestWaveIndex},
                        {"current_wave_index", w.CurrentWaveIndex},
                        {"cupcakes", w.CupcakesCount},
                        {"ribbons", worlds->GetRibbonCount(i)}});
    }
    // The prestige reward is asked for with the zero-based wave index, the same value as
    // "wave_index" in the report: during wave 12 it passes 11.
    return {{"list", list},
            {"keys_total", worlds->GetTotalKeys()},
            {"keys_available", worlds->GetAvailableKeys()},
            {"reward_multiplier", RewardHelper::GetRewardMultiplier()},
            {"prestige_reward", worlds->GetCupcakeReward(b.GetCurrentWave() - 1)},
            {"prestige_warp", SceneInputData::PrestigeWarp()},
            {"map_badge", b.WorldMapBadge()}};
}

// The world map as it shows: its page, what the page says and offers, and the resource bar.
json WorldMap(const Battle& b) {
    const WorldSelect* map = b.GetWorldSelect();
    // Null here means there is no map object. A map that exists but is closed is still reported in
    // full, with "open" telling the two apart.
    if (map == nullptr) return nullptr;
    const GameObject& root = map->GetGameObject();
    json ribbons = json::array();
    // The slots are named from 1 but land in the array from 0, so Ribbon1 is ribbons[0]. A hidden
    // or missing slot adds a null instead of being skipped, which keeps the later ribbons in their
    // places.
    for (int i = 1; i <= WorldSelect::RibbonSlots; ++i) {
        const GameObject* slot = root.Find("Ribbon" + std::to_string(i));
        if (slot == nullptr || !slot->ActiveInHierarchy()) {
            ribbons.push_back(nullptr);
            continue;
        }
        // A ribbon counts as full once the slot's own image is fully opaque; the partial progress
        // is read from the child image's fill amount.
        const Image* full = slot->GetComponent<Image>();
        const GameObject* fill = slot->Find("ProgressRibbon");
        ribbons.push_back({{"full", full != nullptr && full->color.a >= 1.0f},
                           {"fill", fill != nullptr ? fill->GetComponent<Image>()->fillAmount : 0.0f},
                           {"percent", TextOf(*slot, "Percent")},
                           {"burst", Shown(*slot, "Burst")}});
    }
    const GameObject* unlock = root.Find("UnlockButton");
    const ResourceBar& bar = b.GetResourceBar();
    // For the wave text, cupcakes, prestige and the bar's texts, null means not shown, while an
    // empty string means shown but blank. "unlock_enabled" is the button's own flag and can be
    // true while the unlock panel is hidden, so read it together with "unlock_panel".
    return {{"open", map->IsOpen()},
            {"page", map->Page()},
            {"selected_world", map->SelectedWorld()},
            {"badge", map->PrestigeBadge()},
            {"name", TextOf(root, "WorldName")},
            {"wave_text", Shown(root, "WaveText") ? json(TextOf(root, "WaveText")) : json(nullptr)},
            {"cupcakes", Shown(root, "Cupcakes") ? json(TextOf(root, "CupcakeText")) : json(nullptr)},
            {"ribbons", ribbons},
            {"unlock_panel", Shown(root, "UnlockPanel")},
            {"unlock_enabled", unlock != nullptr && unlock->GetComponent<Button>()->interactable},
            {"travel", Shown(root, "TravelButton")},
            {"prestige", Shown(root, "PrestigeButton") ? json(TextOf(root, "PrestigeButton/PrestigeButtonText")) : json(nullptr)},
            {"locked_prestige", Shown(root, "LockedPrestigeButton")},
            {"end_page", Shown(root, "EndPage")},
            {"bar",
             {{"soft", bar.SoftShown() ? json(std::string(bar.SoftText())) : json(nullptr)},
              {"soft_icon_world", bar.SoftIconWorld()},
              {"keys", bar.KeysShown() ? json(bar.KeyText()) : json(nullptr)}}}};
}

}  // namespace

Battle* ActiveBattle() {
    // The serial tells which scene the cached battle belongs to. Comparing scene addresses would
    // not do, since a new scene can be placed where a freed one was.
    static uint64_t serial = 0;
    static Ref<Battle> battle;
    const Scene* scene = SceneManager::Get().ActiveScene();
    if (scene == nullptr) return nullptr;
    // Looked up again for a new scene, or when the battle's object has gone.
    if (scene->Serial() != serial || !battle.IsAlive()) {
        // The battle and the serial are replaced together; updating just one would pair a battle
        // with the wrong scene.
        battle = Ref<Battle>(MainScene::ActiveBattle());
        serial = scene->Serial();
    }
    return battle.Get();
}

json GameStateJson(const std::vector<LogLine>& logSinceLastState, std::string_view only) {
    // A caller that looks at one entry only (a wait, frame after frame) gets that part made.
    auto want = [only](std::initializer_list<std::string_view> keys) {
        // An empty `only` asks for the full report. A name that matches no list still yields the
        // entries written without asking `want`.
        if (only.empty()) return true;
        for (std::string_view key : keys) {
            if (key == only) return true;
        }
        return false;
    };
    // The value starts as null and becomes an object with the first key written to it.
    json state;
    state["world"] = WorldSetup::WorldIndex();
    state["soft"] = Resources::Get().Soft;
    state["hard"] = Resources::Get().Hard;
    // Everything in this block depends on the battle having finished its set-up, so a script
    // waiting for "wave" must allow for the key not being there yet.
    if (const Battle* b = ActiveBattle(); b != nullptr && b->Initialized()) {
        // "wave" counts from 1 and "wave_index" from 0: wave 5 has index 4.
        state["wave_index"] = b->GetCurrentWave() - 1;
        state["wave"] = b->GetCurrentWave();
        state["highest_wave_index"] = b->GetHighestWaveIndex();
        state["game_duration"] = b->GameDuration;
        state["paused"] = b->IsPaused;
        state["blur"] = PostEffects::Get().blur;
        state["fast_forward"] = b->FastForwardMode();
        state["protection"] = b->GetRecipeProtection();
        state["shield"] = b->ShieldShown();
        state["kills_this_wave"] = b->enemiesKilledCurrentWave;
        state["expected_this_wave"] = b->totalEnemiesCurrentWave;
        state["retry_attempt"] = b->retryWaveAttemp;
        state["first_banner_waiting"] = b->waitingToShowFirstWaveBanner;
        // The list names the keys that the helper returns, since one call makes them together:
        // asking for "towers" brings "tower_combat" along. A key added to a helper must be added
        // to its list here too, or asking for it alone would not find it.
        if (want({"towers", "tower_combat"})) state.update(Towers(*b));

        if (want({"open_spots"})) {
        json spots = json::array();
        for (const TowerSpot* spot : b->GetTowerSpotManager()->GetTowerSpots()) {
            // Open means not locked. A spot that already holds a tower is listed as well, so
            // compare with "towers" to find a free one.
            if (!spot->Locked) spots.push_back(spot->Id);
        }
        state["open_spots"] = spots;
        }
        if (want({"selected_spot"})) {
        // The tower the upgrade panel acts on.
        json selected = nullptr;
        // The spot is found by looking for the one that holds the selected tower. The entry stays
        // null when no tower is selected or no listed spot holds it.
        if (const Tower* tower = UIManager::Get().GetSelectedTower()) {
            for (const TowerSpot* spot : b->GetTowerSpotManager()->GetTowerSpots()) {
                if (spot->GetTower() == tower) selected = spot->Id;
            }
        }
        state["selected_spot"] = selected;
        }

        if (want({"enemies", "enemies_by_kind", "enemy_positions", "enemy_list"})) state.update(Enemies(*b));
        if (want({"hud"})) state["hud"] = Hud();
        if (want({"banners"})) state["banners"] = Banners();
        if (want({"damage_numbers"})) state["damage_numbers"] = DamageNumbers();

        const WaveBanner& banner = b->GetWaveBanner();
        // "banner" is the wave banner's own state and is written whatever `only` says; "banners"
        // above comes from walking the UI objects by name.
        state["banner"] = banner.IsShowing() ? json{{"label", banner.Label()},
                                                    {"label_number", banner.LabelNumber()},
                                                    {"boss", banner.BossIncoming()}}
                                             : json(nullptr);
        if (want({"popups", "popup_stack", "buttons", "panel_texts"})) state.update(Panels(*b));
        if (want({"lose_panel", "try_again"})) state.update(LosePanels(*b));
        if (want({"cards"})) state["cards"] = CardsState();
        if (want({"chest"})) state["chest"] = ChestState();
        if (want({"cards_panel"})) state["cards_panel"] = CardsPanelState();
        // This helper is handed the report itself, instead of returning a part to be merged like
        // the others.
        if (want({"idle_bonus", "fast_forward_timer", "fast_forward_popup", "adverts"})) AddAwayState(state, *b);
        if (want({"special_event"})) state["special_event"] = SpecialEvent(*b);
        if (want({"drone"})) state["drone"] = DroneState(*b);
        if (want({"worlds"})) state["worlds"] = Worlds(*b);
        if (want({"world_map"})) state["world_map"] = WorldMap(*b);
        if (want({"achievements"})) state["achievements"] = AchievementsState();
        if (want({"challenges"})) state["challenges"] = ChallengesState();
        if (want({"shop"})) state["shop"] = ShopState(*b);
        const TutorialManager* tutorial = b->GetTutorial();
        state["tutorial_state"] =
            tutorial != nullptr ? json(std::string(TutorialStateName(tutorial->GetCurrentState()))) : json(nullptr);
    }
    // From here on the entries do not depend on a battle. "advert" is written either way, so null
    // says that no advert is on screen.
    if (const auto advert = RewardedAds::Get().Screen()) {
        state["advert"] = {{"placement", advert->placement}, {"skippable", advert->skippable}};
    } else {
        state["advert"] = nullptr;
    }
    if (want({"login_streak"})) state["login_streak"] = LoginStreakState();
    if (want({"secure_time"})) {
        const SecureTime* secure = SecureTimeProvider::Get();
        // "now" is filled in with or without server time, so read it together with
        // "has_server_time" to know what it rests on.
        state["secure_time"] = {{"has_server_time", secure != nullptr && secure->HasServerTime()},
                                {"now", SecureTimeProvider::Now().UtcSeconds()}};
    }
    if (want({"server_requests"})) {
        // An object from the start, so that no requests at all reads as {} and not as null.
        json requests = json::object();
        for (const auto& [path, count] : ScriptServer::ActiveRequests()) requests[path] = count;
        state["server_requests"] = requests;
    }
    if (want({"notifications"})) {
        json notifications = json::array();
        for (const ScheduledNotification& n : LocalNotifications::Get().Scheduled()) {
            notifications.push_back({{"id", n.id},
                                     {"channel", n.notification.channel},
                                     {"title", n.notification.title},
                                     {"text", n.notification.text},
                                     {"fire_time", n.fireTime},
                                     {"reschedule", n.notification.reschedule}});
        }
        state["notifications"] = notifications;
    }
    // The log is added whatever `only` names, so lines passed to a narrow request still appear in
    // its report.
    json log = json::array();
    for (const LogLine& line : logSinceLastState) log.push_back(std::string(LogLevelName(line.level)) + ": " + line.text);
    state["log"] = log;
    return state;
}

}  // namespace ok::app
