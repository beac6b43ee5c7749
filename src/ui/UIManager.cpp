/*
 * Tracks the battle scene's popups and reacts when they open or close. Init finds the panels by
 * name, registers them and subscribes to their show and hide events; those events drive
 * OnPopupShown and OnPopupHid, which keep activePopups, the click catcher and the blur in step. A
 * tap on the catcher asks for the front entry of activePopups to close. UpdateGamePanels advances
 * the selected tower's panel and the blur. Confirmed reward popups are kept apart from the scene:
 * they are loaded in the constructor and survive Init.
 */
#include "ui/UIManager.h"

#include "core/SessionSlot.h"

#include <algorithm>
#include <memory>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/PostEffects.h"
#include "engine/Time.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "towers/Tower.h"
#include "towers/TowerView.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/panels/TargetPriority.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/CancelClickCatcher.h"
#include "ui/InfoPopup.h"
#include "ui/UiTutorial.h"

namespace ok {
namespace {

std::unique_ptr<UIManager>& Instance() {
    static SessionSlot<UIManager> slot;
    return *slot;
}

// Subscriptions of the registry to each popup's show and hide, so a second Init over the same
// panels does not count every show twice.
struct Subscription {
    Ref<Popup> popup;
    int show = 0;
    int hide = 0;
};
std::vector<Subscription>& Subscriptions() {
    static std::vector<Subscription> list;
    return list;
}

void SetViewDepth(Tower* tower, float depth) {
    if (tower == nullptr || tower->TowerView == nullptr) return;
    Transform& t = tower->TowerView->GetGameObject().GetTransform();
    Vec3 p = t.LocalPosition();
    p.z = depth;
    t.SetLocalPosition(p);
}

}  // namespace

UIManager& UIManager::Get() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<UIManager>();
    return *instance;
}

void UIManager::Reset() {
    // The handlers capture the manager's address, so they are taken off the popups and the catcher
    // before the instance is destroyed.
    for (Subscription& s : Subscriptions()) {
        if (Popup* p = s.popup.Get()) {
            p->OnShow.Remove(s.show);
            p->OnHide.Remove(s.hide);
        }
    }
    Subscriptions().clear();
    if (auto& instance = Instance()) {
        if (CancelClickCatcher* catcher = instance->cancelCatcher.Get()) catcher->Clicked.Remove(instance->cancelSubscription_);
    }
    Instance().reset();
}

UIManager::UIManager() { LoadConfirmedRewardPopups(); }

void UIManager::LoadConfirmedRewardPopups() {
    confirmedRewardPopups.clear();
    if (auto data = PersistentDataManager::Get().LoadUiState()) {
        for (const auto& entry : data->confirmed_reward_popups) confirmedRewardPopups.push_back({entry.world_index, entry.wave});
    }
}

void UIManager::Init(GameObject& panelContainer, CancelClickCatcher& catcher, GameObject* dimmer,
                     TowersController* controller, Popup* chestViewPopup) {
    PostEffects::Get().blur = 0.0f;
    shouldBlur = false;
    towersController = controller;
    backgroundDimmer = ObjectRef(dimmer);
    chestView = ObjectRef(chestViewPopup != nullptr ? &chestViewPopup->GetGameObject() : nullptr);
    popups.clear();
    activePopups.clear();
    selectedTower.Reset();

    // The stored ids are the only means of removing the old handlers, so the list is cleared after
    // the removal.
    for (Subscription& s : Subscriptions()) {
        if (Popup* p = s.popup.Get()) {
            p->OnShow.Remove(s.show);
            p->OnHide.Remove(s.hide);
        }
    }
    Subscriptions().clear();

    // Done before cancelCatcher is replaced, while cancelSubscription_ still belongs to the old
    // catcher. It also covers being handed the same catcher again.
    if (CancelClickCatcher* old = cancelCatcher.Get()) old->Clicked.Remove(cancelSubscription_);
    catcher.Awake();
    catcher.GetGameObject().SetActive(false);
    cancelCatcher = Ref<CancelClickCatcher>(&catcher);
    cancelSubscription_ = catcher.Clicked.Add([this] { CancelCatcher_Clicked(); });

    auto find = [&panelContainer](std::string_view name) -> Popup* {
        GameObject* o = panelContainer.Find(name);
        if (o == nullptr) {
            Log::Warning("No panel named " + std::string(name) + " under the panel container");
            return nullptr;
        }
        Popup* popup = o->GetComponent<Popup>();
        if (popup == nullptr) Log::Warning("Panel " + std::string(name) + " carries no popup");
        return popup;
    };
    // Must follow the order of PanelNames, entry by entry: loseGame is at index 3 because
    // "LoseGame" is. The static_assert below compares only the lengths, so two swapped entries
    // would compile and bind the wrong panels.
    Ref<Popup>* fields[] = {&piggyIndicator,   &buyTower,          &upgradeSellTower,     &loseGame,
                            &tryAgainPanel,    &fastForwardPopup,  &debugPanel,           &cardsPanel,
                            &challengesPanel,  &shopPanel,         &rewardPopup,          &ratingsPopup,
                            &worldSelectPanel, &prestigeConfirmation, &settingsPanel,     &statsPanel,
                            &idleBonusPanel,   &updateAppPanel,    &specialEventPanel,    &refundPanel,
                            &dronePanel,       &loginStreakPanel,  &prestigeCompletePanel, &protectPanel,
                            &infoPopup};
    static_assert(std::size(fields) == PanelNames.size());
    for (std::size_t i = 0; i < PanelNames.size(); ++i) {
        Popup* popup = find(PanelNames[i]);
        *fields[i] = Ref<Popup>(popup);
        // The piggy indicator is found but not registered: nothing shows it.
        if (i != 0) Register(popup);
    }
    chestOpening = Ref<Popup>(chestViewPopup);
    Register(chestViewPopup);

    // Register has already skipped nulls and duplicates, so each popup here is subscribed once.
    for (const Ref<Popup>& ref : popups) {
        Popup* popup = ref.Get();
        Subscription s;
        s.popup = ref;
        s.show = popup->OnShow.Add([this, popup] { OnPopupShown(popup); });
        s.hide = popup->OnHide.Add([this, popup] { OnPopupHid(popup); });
        Subscriptions().push_back(s);
    }
    // A scene starts with its panels closed: the ones built active are hidden at once rather
    // than after a hide delay, so the first frame neither pauses nor refuses a show.
    for (const Ref<Popup>& ref : popups) {
        if (Popup* popup = ref.Get(); popup != nullptr && popup->IsVisible()) {
            popup->Hide(false, nullptr);
            popup->DisableSelf();
        }
    }
    if (Popup* piggy = piggyIndicator.Get()) piggy->DisableSelf();
}

void UIManager::Register(Popup* popup) {
    if (popup == nullptr) return;
    for (const Ref<Popup>& ref : popups) {
        if (ref.Get() == popup) return;
    }
    // Init empties popups first, so a later Init over the same panels wakes them again; panels
    // such as StatsPanel guard their wiring with a flag for that reason.
    popup->Awake();
    popups.emplace_back(popup);
}

bool UIManager::UIShouldPauseGame() const {
    for (const Ref<Popup>& ref : popups) {
        if (const Popup* p = ref.Get(); p != nullptr && p->IsVisible() && p->ShouldPauseGame()) return true;
    }
    return false;
}

bool UIManager::ModalPanelVisible() const {
    for (const Ref<Popup>& ref : popups) {
        if (const Popup* p = ref.Get(); p != nullptr && p->IsVisible() && p->IsModal()) return true;
    }
    return false;
}

bool UIManager::IsPopupVisible() const {
    for (const Ref<Popup>& ref : popups) {
        if (const Popup* p = ref.Get(); p != nullptr && p->IsVisible()) return true;
    }
    return false;
}

// RewardPopup waits on this before it opens. The piggy indicator is not in popups and so does not
// count.
bool UIManager::IsPopupAnimating() const {
    for (const Ref<Popup>& ref : popups) {
        if (const Popup* p = ref.Get(); p != nullptr && p->IsAnimating()) return true;
    }
    return false;
}

// Walks popups rather than activePopups, which OnPopupHid edits as panels hide.
void UIManager::HideAllPanels() {
    for (const Ref<Popup>& ref : popups) {
        if (Popup* p = ref.Get()) p->Hide(false, nullptr);
    }
}

void UIManager::HideAllPanelsWithAnimation() {
    for (const Ref<Popup>& ref : popups) {
        if (Popup* p = ref.Get()) p->Hide(true, nullptr);
    }
}

// While both are up, the click catcher and the blur are left as they are: an opening does not
// restart the fade, and a hide that empties activePopups does not switch them off.
bool UIManager::LoseAndWorldMapBothVisible() const {
    const Popup* lose = loseGame.Get();
    const Popup* map = worldSelectPanel.Get();
    return lose != nullptr && map != nullptr && lose->IsVisible() && map->IsVisible();
}

void UIManager::OnPopupShown(Popup* popup) {
    std::erase_if(activePopups, [](const Ref<Popup>& r) { return !r.IsAlive(); });
    // A popup that opens while activePopups is empty decides whether to blur and starts the fade
    // from 0; those opened over a listed one change neither.
    if (activePopups.empty() && !LoseAndWorldMapBothVisible()) {
        if (CancelClickCatcher* catcher = cancelCatcher.Get()) catcher->GetGameObject().SetActive(true);
        shouldBlur = popup->ShouldBlurBackground();
        PostEffects::Get().blur = 0.0f;
        blurStartTime = Time::UnscaledTime();
    }
    if (popup->IsDismissable()) {
        // Showing a popup that is already listed keeps its place.
        const bool present = std::any_of(activePopups.begin(), activePopups.end(),
                                         [popup](const Ref<Popup>& r) { return r.Get() == popup; });
        if (!present) {
            // The front is closed first. If the shop opens, then the statistics, and neither
            // dismisses last, the order is statistics, shop; a popup that dismisses last joins the
            // back and is closed after both.
            if (popup->DismissesLast()) {
                activePopups.emplace_back(popup);
            } else {
                activePopups.insert(activePopups.begin(), Ref<Popup>(popup));
            }
        }
    }
    if (Popup* piggy = piggyIndicator.Get(); piggy != nullptr && piggy != popup) piggy->Hide(false, nullptr);
}

void UIManager::OnPopupHid(Popup* popup) {
    // Dead references go too, or a destroyed popup would keep the list from emptying and leave the
    // catcher active.
    std::erase_if(activePopups, [popup](const Ref<Popup>& r) { return !r.IsAlive() || r.Get() == popup; });
    if (activePopups.empty() && !LoseAndWorldMapBothVisible()) {
        if (CancelClickCatcher* catcher = cancelCatcher.Get()) catcher->GetGameObject().SetActive(false);
        shouldBlur = false;
        blurStartTime = Time::UnscaledTime();
    }
}

void UIManager::CancelCatcher_Clicked() {
    std::erase_if(activePopups, [](const Ref<Popup>& r) { return !r.IsAlive(); });
    // Dead entries were just removed, so front() below refers to a live popup. While the tutorial
    // forces the first buy, a tap closes nothing.
    if (activePopups.empty() || UiTutorial::ForcingFirstBuy()) {
        Log::Info("No active popups to dismiss!");
        return;
    }
    RequestClose(*activePopups.front().Get());
}

void UIManager::RequestClose(Popup& popup) {
    // A set handler takes over completely: nothing is dismissed here, so it has to close the popup
    // itself.
    if (closeHandler_) closeHandler_(popup);
    else popup.Dismiss();
}

void UIManager::RequestOpen(Popup& popup) {
    if (openHandler_) openHandler_(popup);
    else popup.Show();
}

std::vector<Popup*> UIManager::ActivePopups() const {
    std::vector<Popup*> out;
    for (const Ref<Popup>& r : activePopups) {
        if (Popup* p = r.Get()) out.push_back(p);
    }
    return out;
}

void UIManager::SetSelectedTower(Tower* tower) {
    // Read before the handle is overwritten, since the old tower has to go back to depth 0.
    // Choosing the same tower again keeps its depth and fires the animation trigger again.
    Tower* previous = selectedTower.Get();
    if (previous != nullptr && previous != tower) SetViewDepth(previous, 0.0f);
    selectedTower = TowerHandle(tower);
    if (tower == nullptr) return;
    // In front of its neighbours while its panel is open.
    SetViewDepth(tower, -2.0f);
    if (tower->TowerView != nullptr) {
        if (Animator* animator = tower->TowerView->GetAnimator()) animator->SetTrigger("selected");
    }
}

void UIManager::ClearSelectedTower() {
    // Before the reset, after which the tower can no longer be reached through the handle.
    SetViewDepth(selectedTower.Get(), 0.0f);
    selectedTower.Reset();
}

void UIManager::UpdateGamePanels() {
    // Unscaled, so a held button and the scrolling keep working while game time stands still.
    const float dt = Time::UnscaledDeltaTime();
    Tower* tower = selectedTower.Get();
    // The tower went away while selected; the handle is emptied so it stops counting as set.
    if (tower == nullptr && selectedTower.IsSet()) selectedTower.Reset();
    UpgradeSellTower* panel = GetUpgradeSellTower();
    if (panel != nullptr) {
        if (tower != nullptr && towersController != nullptr) panel->UpdateUI(*tower, *towersController);
        panel->UpdateLongPress(dt);
    }
    if (tower != nullptr) {
        if (TargetPriority* selector = TargetPriority::Get()) selector->UpdateSelector(*tower, panel != nullptr && panel->showAtTop);
    }
    if (NewBuyTower* buy = GetBuyTower()) buy->UpdateAutoScroll(dt);
    UpdateBlur();
}

float UIManager::BlurAmount() const { return PostEffects::Get().blur; }

void UIManager::UpdateBlur() {
    float& amount = PostEffects::Get().blur;
    // With a duration of 0.125 s, the fraction is 0.5 at 0.0625 s after the change, and the blur
    // is 0.5 in either direction.
    const float fraction = static_cast<float>((Time::UnscaledTime() - blurStartTime) / blurDuration);
    if (shouldBlur) {
        amount = math::SmoothStep(0.0f, 1.0f, fraction);
    } else if (amount > 0.0f) {
        amount = math::SmoothStep(1.0f, 0.0f, fraction);
    }
}

void UIManager::NotifyRewardPopupConfirmation(int worldIndex, int wave) {
    // Adds without checking for a duplicate; RewardPopup asks WasRewardPopoupConfirmed first. The
    // whole list is saved each time.
    confirmedRewardPopups.push_back({worldIndex, wave});
    PersistentDataManager::Get().SaveUiState(confirmedRewardPopups);
}

bool UIManager::WasRewardPopoupConfirmed(int worldIndex, int wave) const {
    // Both numbers must match: wave 10 confirmed in world 0 says nothing about wave 10 in world 1.
    return std::find(confirmedRewardPopups.begin(), confirmedRewardPopups.end(), ConfirmedRewardPopup{worldIndex, wave}) !=
           confirmedRewardPopups.end();
}

// Empties only the list in memory and saves nothing itself.
void UIManager::ResetUiPersistentState() { confirmedRewardPopups.clear(); }

void UIManager::ShowInfoPopup(std::string_view title, std::string_view text) {
    if (InfoPopup* info = GetInfoPopup()) {
        // Filled before it is shown, and shown directly rather than through RequestOpen, so no
        // open handler runs.
        info->SetData(title, text);
        info->Show();
    }
}

// Null when the panel was not found, is gone or holds a popup of another type, so callers have to
// test the result.
NewBuyTower* UIManager::GetBuyTower() const { return dynamic_cast<NewBuyTower*>(buyTower.Get()); }
UpgradeSellTower* UIManager::GetUpgradeSellTower() const { return dynamic_cast<UpgradeSellTower*>(upgradeSellTower.Get()); }
InfoPopup* UIManager::GetInfoPopup() const { return dynamic_cast<InfoPopup*>(infoPopup.Get()); }

}  // namespace ok

namespace ok {
CancelClickCatcher* UIManager::GetCancelCatcher() const { return cancelCatcher.Get(); }
}  // namespace ok
