/*
 * Plays the opening of one chest step by step: the chest appears, a tap opens it, further taps
 * bring out its distinct cards one at a time, then a summary of them all, and Continue leaves.
 * Taps and animation events both move it on, and the flags appeared, oppened, opening_ and
 * startedSummary, together with cardIndex, decide what a tap means. The caller sets cardTypes and
 * chestType before Show, and sourcePopup before Continue is pressed. Tick advances the animators,
 * so without it no event would arrive.
 */
#include "ui/cards/ChestOpening.h"

#include <algorithm>

#include "cards/CardsManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/StatType.h"
#include "meta/AchievementManager.h"
#include "meta/StatsManager.h"
#include "platform/Log.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/cards/CardFace.h"
#include "ui/cards/CardsUiBuilder.h"

namespace ok {
namespace {

Animator* AnimatorOf(GameObject* object) { return object != nullptr ? object->GetComponent<Animator>() : nullptr; }

}  // namespace

ChestOpening::ChestOpening() : PanelPopup(PopupPolicy::For("ChestOpening")) {}

void ChestOpening::Awake() {
    PanelPopup::Awake();
    // Keeps a repeated Awake from doubling the listeners; a doubled tap would skip a card.
    if (wiredChest_) return;
    wiredChest_ = true;
    GameObject& root = GetGameObject();
    const Ref<ChestOpening> self(this);
    for (std::size_t i = 0; i < chests_.size(); ++i) {
        GameObject* chest = root.Find(CardsUiBuilder::ChestNames[i]);
        chests_[i] = ObjectRef(chest);
        if (Animator* animator = AnimatorOf(chest)) {
            animator->OnEvent.Add([self](const AnimationEventInfo& e) {
                ChestOpening* popup = self.Get();
                if (popup == nullptr) return;
                if (e.name == CardsUiBuilder::AppearedEvent) popup->NotifyChestAppeared();
                if (e.name == CardsUiBuilder::OpenedEvent) popup->NotifyChestOpened();
            });
        }
    }
    for (int i = 0; i < kCardViewCount; ++i) {
        GameObject* view = root.Find("CardView" + std::to_string(i));
        cardViews_[static_cast<std::size_t>(i)] = ObjectRef(view);
        if (Animator* animator = AnimatorOf(view)) {
            // The listener needs to know which view finished, since one may be leaving while
            // another is coming in.
            const ObjectRef viewRef(view);
            animator->OnEvent.Add([self, viewRef](const AnimationEventInfo& e) {
                ChestOpening* popup = self.Get();
                GameObject* v = viewRef.Get();
                if (popup == nullptr || v == nullptr) return;
                if (e.name == CardsUiBuilder::CardShownEvent) popup->NotifyCardPopup();
                if (e.name == CardsUiBuilder::CardExitedEvent) popup->NotifyCardExit(*v);
            });
        }
    }
    grid_ = ObjectRef(root.Find("SummaryGrid"));
    continue_ = ObjectRef(root.Find("ChestContinueButton"));
    if (GameObject* button = continue_.Get()) {
        if (auto* b = button->GetComponent<Button>()) b->OnClick.Add([self] {
            if (auto* p = self.Get()) p->onContinue ? p->onContinue() : p->UiEvent_ContinueClicked();
        });
    }
    if (GameObject* catcher = root.Find("ClickCatcher")) {
        if (auto* b = catcher->GetComponent<Button>()) b->OnClick.Add([self] {
            if (auto* p = self.Get()) p->onTap ? p->onTap() : p->UiEvent_ClickCatcherClicked();
        });
    }
    // Subscribed only once, so the popup must already be in a scene when it awakes. The visibility
    // check stops the animations while it is hidden.
    if (Scene* scene = root.GetScene()) {
        scene->OnUpdate.Add([self](float realDt) {
            if (ChestOpening* popup = self.Get(); popup != nullptr && popup->IsVisible()) popup->Tick(realDt);
        });
    }
}

void ChestOpening::Show() {
    // Refused before anything is changed or counted. The caller gets no result, only the log line.
    if (UIManager::Get().IsPopupAnimating()) {
        Log::Info(std::string(BlockedLog));
        return;
    }
    if (GameObject* button = continue_.Get()) button->SetActive(false);
    uniqueCards.clear();
    for (const CardType& card : cardTypes) {
        // Merges duplicates and keeps the order of first appearance: A, B, A becomes A twice, then
        // B once. The cards are then shown in that order, one step per distinct card.
        auto it = std::find_if(uniqueCards.begin(), uniqueCards.end(), [&card](const auto& entry) { return entry.first == card; });
        if (it == uniqueCards.end()) {
            uniqueCards.emplace_back(card, 1);
        } else {
            ++it->second;
        }
    }
    cardIndex = 0;
    for (std::size_t i = 0; i < chests_.size(); ++i) {
        // Activates the one chest whose index equals chestType, before OnActive starts its
        // animation.
        if (GameObject* chest = chests_[i].Get()) chest->SetActive(static_cast<ChestType>(i) == chestType);
    }
    PanelPopup::Show();
    AchievementManager::Get().IncrementAchievement(AchievementType::OpenChest);
    AchievementManager::Get().Save();
    StatsManager& stats = StatsManager::Get();
    stats.IncrementStat(StatType::ChestsOpened);
    stats.Save();
    OnActive();
}

// Puts the popup back to its starting point, as the same object serves chest after chest. The turn
// of the card views, nextView_, simply runs on, which does no harm with all of them hidden.
void ChestOpening::OnActive() {
    appeared = false;
    oppened = false;
    opening_ = false;
    startedSummary = false;
    if (GameObject* grid = grid_.Get()) grid->SetActive(false);
    for (const ObjectRef& view : cardViews_) {
        if (GameObject* v = view.Get()) v->SetActive(false);
    }
    shownView_.Reset();
    if (Animator* chest = ChestAnimator()) {
        // An earlier opening left this true, so it is cleared before the chest appears again.
        chest->SetBool("open", false);
        chest->Play("Appear");
    }
}

GameObject* ChestOpening::Chest(ChestType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < chests_.size() ? chests_[index].Get() : nullptr;
}

Animator* ChestOpening::ChestAnimator() const { return AnimatorOf(Chest(chestType)); }

std::string_view ChestOpening::ChestState() const {
    const Animator* chest = ChestAnimator();
    return chest != nullptr ? chest->CurrentState() : std::string_view();
}

// cardIndex counts the cards already brought out, so the one in view is at cardIndex - 1, and 0
// means none yet. The pointer leads into uniqueCards and is good only until the next Show clears
// it.
const CardType* ChestOpening::ShownCard() const {
    if (startedSummary || cardIndex == 0 || cardIndex > static_cast<int>(uniqueCards.size())) return nullptr;
    return &uniqueCards[static_cast<std::size_t>(cardIndex - 1)].first;
}

void ChestOpening::UiEvent_ClickCatcherClicked() {
    // opening_ covers the time between this tap and the "Opened" event; without it, impatient taps
    // would restart the sound. A tap before the chest has appeared falls through and is ignored.
    if (appeared && !oppened && !opening_) {
        opening_ = true;
        if (Animator* chest = ChestAnimator()) chest->SetBool("open", true);
        UiSound::Play("ChestOpen");
        // Without an animator nothing would ever report the chest open.
        if (ChestAnimator() == nullptr) NotifyChestOpened();
        return;
    }
    if (!oppened) return;
    // Opening already shows the first card. With three distinct cards, tap 1 opens, taps 2 and 3
    // bring the others, tap 4 starts the summary, and later taps do nothing.
    if (cardIndex < static_cast<int>(uniqueCards.size())) {
        ShowNextCard();
    } else if (!startedSummary) {
        ShowSummary();
    }
}

void ChestOpening::NotifyChestOpened() {
    // A repeated report must not bring out a second card.
    if (oppened) return;
    oppened = true;
    ShowNextCard();
}

void ChestOpening::ExitShownCard() {
    GameObject* view = shownView_.Get();
    // Cleared before "Exit" plays, because NotifyCardExit hides only a view that is no longer the
    // shown one. If the clip can't play, no event will come, so the view is hidden at once.
    shownView_.Reset();
    if (view == nullptr) return;
    Animator* animator = AnimatorOf(view);
    if (animator == nullptr || !animator->Play("Exit")) view->SetActive(false);
}

void ChestOpening::NotifyCardExit(GameObject& view) {
    // If the view has been put to use again by the time its exit is reported, it is the shown one
    // and has to stay.
    if (shownView_.Get() != &view) view.SetActive(false);
}

void ChestOpening::ShowNextCard() {
    ExitShownCard();
    if (Animator* chest = ChestAnimator()) chest->Play("SpitCard");
    UiSound::Play("ChestSpitCard");
    // Reached with an empty chest: it opens, no card comes out, and the next tap goes to the
    // summary.
    if (cardIndex >= static_cast<int>(uniqueCards.size())) return;
    const auto& [card, copies] = uniqueCards[static_cast<std::size_t>(cardIndex)];
    // The view that left longest ago is the one free to come back.
    GameObject* view = cardViews_[static_cast<std::size_t>(nextView_)].Get();
    nextView_ = (nextView_ + 1) % kCardViewCount;
    if (view != nullptr) {
        view->SetActive(true);
        CardFace::Fill(*view, card, CardFace::Look{copies, true, false});
        if (Animator* animator = AnimatorOf(view)) animator->Play("Show");
        shownView_ = ObjectRef(view);
    }
    // Advances even when the view is missing, so the sequence still reaches its end.
    ++cardIndex;
}

void ChestOpening::ShowSummary() {
    startedSummary = true;
    // Switched on before the grid is looked up, so the player can leave even if there is no grid.
    if (GameObject* button = continue_.Get()) button->SetActive(true);
    ExitShownCard();
    if (GameObject* chest = Chest(chestType)) chest->SetActive(false);
    GameObject* grid = grid_.Get();
    if (grid == nullptr) return;
    grid->SetActive(true);
    CardsUiBuilder::FillSummary(*grid, uniqueCards);
}

// Does nothing until the summary has started, so an early call can't skip the cards. Afterwards it
// brings back the panel the chest was opened from; DronePanel and None have none to bring back.
void ChestOpening::UiEvent_ContinueClicked() {
    if (!startedSummary) return;
    Hide(true, nullptr);
    UIManager& ui = UIManager::Get();
    Popup* back = nullptr;
    switch (sourcePopup) {
        case ChestSource::CardsPanel: back = ui.GetCardsPanel(); break;
        case ChestSource::Shop: back = ui.GetShopPanel(); break;
        case ChestSource::ChallengesPanel: back = ui.GetChallengesPanel(); break;
        case ChestSource::DronePanel:
        case ChestSource::None: break;
    }
    if (back != nullptr) back->ShowWithoutTriggeringAnimation();
}

void ChestOpening::Tick(float realDt) {
    // Runs before the hint is chosen, since events raised by the animators may change the flags it
    // reads.
    Animator::UpdateTree(GetGameObject(), realDt);
    if (GameObject* hint = GetGameObject().Find("TapHint")) {
        if (auto* text = hint->GetComponent<Text>()) {
            // cardIndex is already past the card in view: with 2 of 3 out there is a next card,
            // with 3 of 3 only the summary is left.
            text->value = startedSummary ? "" : !oppened ? "Tap to open"
                        : cardIndex < static_cast<int>(uniqueCards.size()) ? "Tap for the next card" : "Tap to see them all";
        }
    }
}

}  // namespace ok
