/*
 * Shows the lifetime statistics as text. Awake looks up the text objects once and subscribes to
 * the scene's update, and Refresh copies the current values from StatsManager into them, on each
 * Show and on every frame while visible. The texts are held by weak references, so a missing or
 * destroyed one is skipped by Write.
 */
#include "ui/StatsPanel.h"

#include <algorithm>
#include <cmath>

#include "core/NumberFormatter.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "meta/StatsManager.h"

namespace ok {
namespace {

Ref<Text> TextNamed(GameObject& root, std::string_view name) {
    GameObject* child = root.Find(name);
    return Ref<Text>(child != nullptr ? child->GetComponent<Text>() : nullptr);
}

void Write(const Ref<Text>& ref, const std::string& value) {
    if (Text* text = ref.Get()) text->value = value;
}

}  // namespace

StatsPanel::StatsPanel() : PanelPopup(PopupPolicy::For("StatsPanel")) {}

void StatsPanel::Awake() {
    PanelPopup::Awake();
    if (wiredStats_) return;
    wiredStats_ = true;
    GameObject& root = GetGameObject();
    for (std::size_t i = 0; i < Rows.size(); ++i) counterTexts_[i] = TextNamed(root, Rows[i].textName);
    timerText_ = TextNamed(root, TimerTextName);
    firstTowerText_ = TextNamed(root, FirstTowerTextName);
    // Every frame while it shows, since a counter may change under it.
    if (Scene* scene = root.GetScene()) {
        // This class does not remove the handler, so it holds a weak reference and does nothing
        // once the panel is gone.
        scene->OnUpdate.Add([self = Ref<StatsPanel>(this)](float) {
            if (StatsPanel* panel = self.Get(); panel != nullptr && panel->IsVisible()) panel->Refresh();
        });
    }
}

void StatsPanel::Show() {
    PanelPopup::Show();
    Refresh();
}

void StatsPanel::Refresh() {
    const StatsManager& stats = StatsManager::Get();
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const int value = stats.GetStat(Rows[i].type);
        // A negative count cast to unsigned would print as a huge number, so it shows as 0.
        Write(counterTexts_[i], NumberFormatter::Format(static_cast<uint64_t>(value < 0 ? 0 : value)));
    }
    Write(timerText_, FormatPlayTime(stats.GetUnFormattedPlayTime()));
    Write(firstTowerText_, FirstTowerText());
}

std::string StatsPanel::FormatPlayTime(float seconds) {
    // NaN, infinity and negative times become 0; the cap below keeps the cast to long long in
    // range, as an overflowing one is undefined.
    const double clamped = std::isfinite(seconds) && seconds > 0.0f ? std::floor(static_cast<double>(seconds)) : 0.0;
    const auto total = static_cast<long long>(std::min(clamped, 9.0e15));
    // For 183845 seconds: 2 days, 51 hours % 24 = 3, 3064 minutes % 60 = 4 and 5 seconds, giving
    // "2d 3h 4m 5s".
    const long long days = total / 86400;
    const long long hours = total / 3600 % 24;
    const long long minutes = total / 60 % 60;
    const long long secs = total % 60;
    const std::string tail = std::to_string(minutes) + "m " + std::to_string(secs) + "s";
    if (days > 0) return std::to_string(days) + "d " + std::to_string(hours) + "h " + tail;
    if (total >= 3600) return std::to_string(hours) + "h " + tail;
    if (total >= 60) return tail;
    return std::to_string(secs) + "s";
}

std::string StatsPanel::FirstTowerText() {
    const auto& date = StatsManager::Get().GetFirstTowerPlacedDate();
    return date ? *date : std::string("Never");
}

}  // namespace ok
