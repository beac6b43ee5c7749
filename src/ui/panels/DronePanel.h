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
#include "ui/PanelPopup.h"

namespace ok {

class GameObject;
class Image;
class Text;

class DronePanel : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "DronePanel";
    static constexpr int MaxDrones = 3;

    struct Reward {
        ItemType itemType = ItemType::Chest;
        std::int32_t subType = 0;
        std::uint64_t amount = 1;
    };
    static constexpr std::array<Reward, MaxDrones> Rewards{{
        {ItemType::Chest, static_cast<std::int32_t>(ChestType::Small), 1},
        {ItemType::Chest, static_cast<std::int32_t>(ChestType::Medium), 1},
        {ItemType::Chest, static_cast<std::int32_t>(ChestType::Medium), 1},
    }};
    enum class TileStatus : int { Collected = 0, Unavailable = 1, Current = 2 };

    // The label, the three tiles and the advert button, on the generic frame.
    static void Build(GameObject& panel);
    // "{0}/{1} FOUND TODAY".
    [[nodiscard]] static std::string FoundTodayText(int crashedDrones);
    [[nodiscard]] static TileStatus StatusOf(int tile, int crashedDrones);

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
    [[nodiscard]] static std::optional<Reward> RewardAt(int index);
    [[nodiscard]] std::string_view FoundToday() const;
    [[nodiscard]] TileStatus ShownStatus(int tile) const { return shown_[static_cast<std::size_t>(tile)]; }

    // The advert button, ignored while a popup moves.
    void UiEvent_Collect();
    std::function<void()> onCollect;

private:
    void ShowTile(int tile, const Reward& reward, TileStatus status);

    int crashedDrones_ = 0;
    Text* label_ = nullptr;
    GameObject* advertButton_ = nullptr;
    std::array<GameObject*, MaxDrones> tiles_{};
    std::array<TileStatus, MaxDrones> shown_{TileStatus::Current, TileStatus::Unavailable, TileStatus::Unavailable};
    bool wired_ = false;
};

}  // namespace ok
