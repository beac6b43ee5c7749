/*
 * Shows the current special event and counts down to its expiry. Build lays out the parts and
 * Awake finds them again by name, so the names in the two must agree. Show fills the panel from
 * EventManager before making it visible. After that a handler on the scene's update refreshes the
 * time while the panel is visible, and the OK button asks UIManager to close it.
 */
#include "ui/EventPanel.h"

#include <chrono>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PrefabReader.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/EventManager.h"
#include "time/SecureTimeProvider.h"
#include "time/TimeUtils.h"
#include "ui/PanelWidgets.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"

namespace ok {
namespace {

template <class T>
T* ChildComponent(GameObject& root, std::string_view name) {
    GameObject* child = root.Find(std::string(name));
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void EventPanel::Build(GameObject& panel) {
    GameObject& picture = panel.CreateChild("EventPicture");
    auto& rect = picture.AddComponent<RectTransform>();
    rect.position = {0, 210};
    rect.size = {640, 360};
    auto& image = picture.AddComponent<Image>();
    image.raycastTarget = false;
    picture.SetActive(false);
    // The body moves under the picture: with both centred on their positions, the picture covers y
    // 30 to 390 and the body -230 to 10.
    if (GameObject* body = panel.Find("Body")) {
        if (auto* bodyRect = body->GetComponent<RectTransform>()) {
            bodyRect->position = {0, -110};
            bodyRect->size = {820, 240};
        }
    }
    Label(panel, "TimeLeftText", {0, -280}, {700, 70}, 46, TextAlign::Center);
    PlainButton(panel, "OkButton", "OK", {0, -430}, {360, 120}, Color(0.3f, 0.7f, 0.3f, 1.0f), 48);
}

// PanelName has no entry in the policy table, so the panel gets the defaults: it can be dismissed,
// pauses the game and blurs the background.
EventPanel::EventPanel() : PanelPopup(PopupPolicy::For(PanelName)) {}

void EventPanel::Awake() {
    PanelPopup::Awake();
    if (wiredEvent_) return;
    wiredEvent_ = true;
    GameObject& root = GetGameObject();
    title_ = ChildComponent<Text>(root, "Title");
    message_ = ChildComponent<Text>(root, "Body");
    timeLeft_ = ChildComponent<Text>(root, "TimeLeftText");
    picture_ = ChildComponent<Image>(root, "EventPicture");
    if (auto* ok = ChildComponent<Button>(root, "OkButton")) ok->OnClick.Add([this] { UIEvent_OkButton(); });
    if (Scene* scene = root.GetScene()) {
        // The handler is held by the scene, not the panel, so it keeps a Ref and checks it each
        // frame instead of trusting a raw this.
        scene->OnUpdate.Add([self = Ref<EventPanel>(this)](float) {
            if (EventPanel* panel = self.Get(); panel != nullptr && panel->IsVisible()) panel->UpdateTimeLeft();
        });
    }
}

void EventPanel::Show() {
    // Fill dereferences the event data without a check, so this return has to stay ahead of it.
    if (EventManager::Get().GetSpecialEventData() == nullptr) return;
    // Makes sure the part pointers are found before Fill writes to them; once wired, it adds no
    // handlers again.
    Awake();
    Fill();
    PanelPopup::Show();
}

void EventPanel::Fill() {
    const EventManager& events = EventManager::Get();
    const EventData& data = *events.GetSpecialEventData();
    expireTime_ = data.expireTime;
    // No real time matches -1, so the UpdateTimeLeft call below writes the text even when the
    // panel is reopened within the same second for another expiry.
    shownSecond_ = -1;
    // When the colour can't be parsed, the texts keep the colour they have.
    const std::optional<Color> color = PrefabReader::ParseColor(data.textColor);
    if (title_ != nullptr) {
        title_->value = data.title;
        if (color) title_->color = *color;
    }
    if (message_ != nullptr) {
        message_->value = data.message;
        if (color) message_->color = *color;
    }
    if (picture_ != nullptr) {
        picture_->picture = events.GetPicture();
        picture_->GetGameObject().SetActive(picture_->picture != nullptr);
    }
    UpdateTimeLeft();
}

std::string EventPanel::TimeLeftText(std::int64_t nowSeconds, std::int32_t expireTime) {
    // With an expiry of 4600, a time of 1000 leaves 3600 seconds, 4600 itself still shows zero
    // time left, and 4601 reads "EXPIRED". The check also keeps the duration below from going
    // negative.
    if (nowSeconds > expireTime) return "EXPIRED";
    return TimeUtils::GetTimeLeftTextLongFormat(std::chrono::seconds(expireTime - nowSeconds));
}

void EventPanel::UpdateTimeLeft() {
    const std::int64_t now = SecureTimeProvider::Now().UtcSeconds();
    // The text is made anew once a second, not every frame.
    if (now == shownSecond_ || timeLeft_ == nullptr) return;
    shownSecond_ = now;
    timeLeft_->value = TimeLeftText(now, expireTime_);
}

void EventPanel::UIEvent_OkButton() {
    UiSound::Play("ButtonToggle");
    UIManager::Get().RequestClose(*this);
}

}  // namespace ok
