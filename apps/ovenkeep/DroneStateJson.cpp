/*
 * Describes the battle's drone as one JSON object, combining the drone event's own state, the
 * flying drone's place relative to the camera, and the drone panel if it is open. Position and
 * panel are null when there is nothing to show, so those keys are present whenever the battle has
 * a drone event.
 */
#include "DroneStateJson.h"

#include <cmath>
#include <string>

#include "battle/Battle.h"
#include "battle/drone/Drone.h"
#include "battle/drone/DroneController.h"
#include "battle/drone/DroneEvent.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/panels/DronePanel.h"

namespace ok::app {

using nlohmann::json;

json DroneState(const Battle& battle) {
    const DroneEvent* drone = battle.GetDroneEvent();
    if (drone == nullptr) return nullptr;
    const DroneDataV1& data = drone->Data();
    const DroneSpawnBounds bounds = drone->SpawnBounds();
    // The wait is rounded up to hundredths, so 0.001 seconds left shows as 0.01 and 0 does not
    // appear while time remains.
    json out{{"active", drone->Active()},
             {"falling", drone->Falling()},
             {"hiding", drone->Hiding()},
             {"next_spawn_seconds", std::ceil(drone->SecondsToNextSpawn() * 100.0) / 100.0},
             {"spawn_bounds", {bounds.min, bounds.max}},
             {"crashed_drones_count", data.crashed_drones_count},
             {"last_crash", data.last_drone_crash_timestamp},
             {"last_reward", {{"kind", std::string(drone->LastCrashKind())}, {"amount", drone->LastCrashAmount()}}},
             {"indicator", drone->GetIndicator() != nullptr && drone->GetIndicator()->Showing()},
             {"special_pending", drone->SpecialPending()}};
    // Stays false without an active drone, which makes tappable false as well.
    bool onScreen = false;
    if (const Drone* d = drone->GetDrone(); d != nullptr && drone->Active()) {
        const Vec3 p = d->DronePosition();
        out["position"] = {std::round(p.x * 100.0f) / 100.0f, std::round(p.y * 100.0f) / 100.0f};
        // Measured from the camera's centre, so half the view's size is the limit each way, edges
        // included. The unrounded position is used, so the rounding above cannot move a drone
        // across the edge.
        const Vec2 from = p.XY() - Camera::Main().Position();
        onScreen = std::fabs(from.x) <= Camera::kHalfWidth && std::fabs(from.y) <= Camera::kHalfHeight;
    } else {
        out["position"] = nullptr;
    }
    // A finger can reach it: in the air, not tapped yet, and on the screen.
    out["tappable"] = drone->CanTap() && onScreen;
    json panel = nullptr;
    if (const auto* popup = dynamic_cast<const DronePanel*>(UIManager::Get().GetDronePanel()); popup != nullptr && popup->IsVisible()) {
        json tiles = json::array();
        // One tile per slot in slot order, so a tile's index is the drone's number counted from 0.
        for (int i = 0; i < DronePanel::MaxDrones; ++i) {
            switch (popup->ShownStatus(i)) {
                case DailyRewardItemStatus::Collected: tiles.push_back("collected"); break;
                case DailyRewardItemStatus::Unavailable: tiles.push_back("unavailable"); break;
                case DailyRewardItemStatus::Current: tiles.push_back("current"); break;
            }
        }
        panel = {{"found_today", std::string(popup->FoundToday())}, {"tiles", tiles}, {"advert_button", popup->AdvertButtonShown()}};
    }
    out["panel"] = panel;
    return out;
}

}  // namespace ok::app
