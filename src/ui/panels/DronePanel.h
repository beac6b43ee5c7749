#pragma once
// The special drone's panel: "1/3 FOUND TODAY", the day's three chests as tiles (found, this
// one, still to come) and the advert button that earns this one. Closing it forfeits the chest.
// The drone event fills it and grants what the advert earns; the panel only shows and asks.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/Types.h"
#include "meta/DailyRewardItem.h"
#include "ui/PanelPopup.h"

namespace ok {

class DailyRewardItemView;
class GameObject;
class Text;

class DronePanel : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "DronePanel";
    static constexpr int MaxDrones = 3;

    // The chest of the day's first, second and third special drone.
    static constexpr std::array<DailyRewardItem, MaxDrones> Rewards{{
        {ItemType::Chest, static_cast<std::int32_t>(ChestType::Small), 1, 0},
        {ItemType::Chest, static_cast<std::int32_t>(ChestType::Medium), 1, 0},
        {ItemType::Chest, static_cast<std::int32_t>(ChestType::Medium), 1, 0},
    }};

    // The label, the three tiles and the advert button, on the generic frame.
    static void Build(GameObject& panel);
    // "{0}/{1} FOUND TODAY".
    [[nodiscard]] static std::string FoundTodayText(int crashedDrones);
    [[nodiscard]] static DailyRewardItemStatus StatusOf(int tile, int crashedDrones);

    DronePanel();
    void Awake() override;
    // Hides the fast-forward and upgrade popups, shows the advert button and the tiles.
    void Show() override;
    void SetCrashedDrones(int crashedDrones);
    [[nodiscard]] int CrashedDrones() const { return crashedDrones_; }
    void RefreshContent();
    void SetAdvertButtonShown(bool shown);
    [[nodiscard]] bool AdvertButtonShown() const;
    // The reward of the day's n-th special drone, or none for an index out of the list.
    [[nodiscard]] static std::optional<DailyRewardItem> RewardAt(int index);
    [[nodiscard]] std::string_view FoundToday() const;
    [[nodiscard]] DailyRewardItemStatus ShownStatus(int tile) const { return shown_[static_cast<std::size_t>(tile)]; }
    [[nodiscard]] DailyRewardItemView* Tile(int tile) const { return tiles_[static_cast<std::size_t>(tile)]; }

    // The advert button (or the lit tile), ignored while a popup moves.
    void UiEvent_Collect();
    std::function<void()> onCollect;

private:

    int crashedDrones_ = 0;
    Text* label_ = nullptr;
    GameObject* advertButton_ = nullptr;
    std::array<DailyRewardItemView*, MaxDrones> tiles_{};
    std::array<DailyRewardItemStatus, MaxDrones> shown_{DailyRewardItemStatus::Current, DailyRewardItemStatus::Unavailable,
                                                        DailyRewardItemStatus::Unavailable};
    bool wired_ = false;
};

}  // namespace ok
