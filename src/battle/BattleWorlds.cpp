// The battle's side of the worlds: travelling between them, the world-map badge, and the
// greeting of a scene built again by a prestige.
#include "battle/Battle.h"
#include "battle/PrestigeCompletePanel.h"
#include "battle/PrestigeConfirmation.h"
#include "battle/SceneInputData.h"
#include "engine/GameObject.h"
#include "meta/PrestigeProps.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "persistence/records/SelectedWorldDataV1.h"
#include "platform/Preferences.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "waves/Waves.h"

namespace ok {

void Battle::TravelToWorld(int world) {
    if (Popup* map = UIManager::Get().GetWorldSelectPanel(); map != nullptr && map->IsOpen()) {
        map->Hide(true);
        // Refused while another panel still moves: the map must not stay over the fade.
        if (map->IsOpen()) map->HideWithoutTriggeringAnimation();
    }
    if (world == WorldSetup::WorldIndex() || !worldManager_ || !worldManager_->IsWorldUnlocked(world)) return;
    SelectedWorldDataV1 selected;
    selected.world_index = world;
    PersistentDataManager::Get().SaveSelectedWorldData(selected);
    ReloadScene();
}

bool Battle::WorldMapBadge() const {
    if (!worldManager_ || !waves_) return false;
    // Asked every frame: counted in place rather than listed.
    int unlocked = 0;
    for (int world = 0; world < WorldManager::WorldCount; ++world) unlocked += worldManager_->IsWorldUnlocked(world) ? 1 : 0;
    if (unlocked < WorldManager::WorldCount && worldManager_->GetAvailableKeys() > 0) return true;
    return PrestigeProps::CanWarp(waves_->GetWaveNumber()) && !Preferences::Get().HasKey(PrestigeConfirmation::SeenPreference);
}

void Battle::ProcessPrestigeCompletePopup() {
    if (!SceneInputData::PrestigeWarp() || !worldManager_) return;
    const UIManager& ui = UIManager::Get();
    Popup* popup = ui.GetPrestigeCompletePanel();
    if (popup == nullptr) return;
    for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
        const Popup* other = ui.PopupAt(i);
        if (other != nullptr && other != popup && other->IsVisible()) return;
    }
    auto* panel = popup->GetGameObject().GetComponent<PrestigeCompletePanel>();
    if (panel == nullptr) return;
    SceneInputData::PrestigeWarp() = false;
    panel->SetData(worldManager_->GetCupcakesCount(WorldSetup::WorldIndex()), 0);
    panel->Show();
}

}  // namespace ok
