/*
 * Creates the button once, hidden, and then lets a per-frame check of the event and the tutorial
 * decide its visibility, while a tap goes through the battle's action queue to open the panel.
 */
#include "battle/EventButton.h"

#include "battle/Battle.h"
#include "battle/actions/Actions.h"
#include "battle/tutorial/TutorialManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "meta/EventManager.h"
#include "ui/EventPanel.h"
#include "ui/actions/PanelByName.h"

namespace ok {

void EventButton::Build(GameObject& uiRoot, Battle& battle, const Rect& place) {
    GameObject& button = uiRoot.CreateChild("EventButton");
    auto& rect = button.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.position = place.Center();
    rect.size = {place.width, place.height};
    auto& image = button.AddComponent<Image>();
    image.spriteId = "ui/Button";
    image.color = Color(0.91f, 0.3f, 0.55f, 1.0f);
    auto& text = button.AddComponent<Text>();
    text.value = "EVENT";
    text.size = 36;
    text.color = Color::White();
    // The handler keeps a reference to the battle, which must therefore outlive the button.
    button.AddComponent<Button>().OnClick.Add([&battle] {
        battle.GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed(EventPanel::PanelName).value_or(-1)});
    });
    button.SetActive(false);
    button_ = &button;
}

bool EventButton::Shown(const Battle& battle) {
    const TutorialManager* tutorial = battle.GetTutorial();
    // A battle without a tutorial counts as having finished it.
    return EventManager::Get().GetSpecialEventData() != nullptr && (tutorial == nullptr || tutorial->IsDone());
}

void EventButton::Update(const Battle& battle) {
    // Expiry comes first, so an event that ends now hides the button in this same frame; it also
    // runs when no button was built.
    EventManager::Get().CheckExpiration();
    if (button_ == nullptr) return;
    const bool shown = Shown(battle);
    if (button_->ActiveSelf() != shown) button_->SetActive(shown);
}

}  // namespace ok
