#pragma once
// The drone of the battle: every 45 to 74 seconds of play a drone flies in and wanders until it
// is tapped; when it hits the ground it pays cookies or rainbow cookies, or, up to three times a
// day, turns out to be a special drone whose panel offers a chest for an advert.
//
// The gap between drones runs on the steady clock: winding the device's clock neither brings a
// drone early nor holds one back. The day of the special drones is the secure clock's local
// calendar date (year and day). A drone nobody taps flies off after a while, so the next one
// can come. Made by the battle, dies with its scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "battle/drone/DroneRewardLabel.h"
#include "battle/drone/DroneRules.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "persistence/records/DroneDataV1.h"
#include "platform/IRewardedAds.h"

namespace ok {

class AdsManager;
class Drone;
class DroneController;
class DronePanel;
class GameObject;
class Waves;

class DroneEvent {
public:
    static constexpr int SpawnCooldownMin = 45;
    static constexpr int SpawnCooldownMax = 75;
    static constexpr float HardCurrencyChance = 0.2f;
    static constexpr int HardCurrencyMin = 1;
    static constexpr int HardCurrencyMax = 5;
    static constexpr float SoftCurrencyPercentMin = 8.0f;
    static constexpr float SoftCurrencyPercentMax = 10.0f;
    static constexpr float SpecialDroneChance = 0.5f;
    static constexpr int MinNumChestsOpenedBeforeSpecialDrone = 4;
    static constexpr int MaxSpecialDronesPerDay = DroneDataV1::MostPerDay;
    // A drone left alone this long flies off on its own.
    static constexpr float UntappedLifetimeSeconds = 60.0f;
    static constexpr float CameraShakeMagnitude = 1.5f;
    static constexpr float CameraShakeRoughness = 8.0f;
    static constexpr float CameraShakeFadeOut = 0.75f;
    static constexpr float CrashLoopVolume = 0.5f;

    explicit DroneEvent(AdsManager& ads);
    ~DroneEvent();
    DroneEvent(const DroneEvent&) = delete;
    DroneEvent& operator=(const DroneEvent&) = delete;

    // The drone under `field` (centred on the battlefield) and its indicator under the
    // interface's root, when there is one. Loads "drone" and arms the first gap.
    void Build(GameObject& field, GameObject* uiRoot);
    void SetWaves(const Waves* waves) { waves_ = waves; }
    // The panel of the special drone, once the panels stand.
    void AttachPanel(DronePanel* panel);

    // Once per frame while the battle runs.
    [[nodiscard]] bool ShouldSpawnDrone() const;
    void Show();
    void Hide();
    void RefreshNextSpawnTime();
    // Every frame the battle is not held by a popup: flight, crash and indicator, in real time.
    void Update(float realDt);

    // A finger on the drone: the battle routes it through the player's actions to Tap.
    std::function<void()> onTapped;

    // The player's tap on the drone; false when there is none to tap or it is already falling.
    [[nodiscard]] bool CanTap() const;
    bool Tap();
    // The special drone's panel asks for its advert.
    [[nodiscard]] bool CanCollect() const;
    bool Collect();
    // The advert of the special drone has ended, whatever its result.
    void AdFinished(AdShowResult result);

    [[nodiscard]] bool IsNewDay() const;
    void LoadDroneData();
    void SaveDroneData();
    void ApproveDroneCrashed();
    void GrantSoftOrHard();

    // --- Read by the state dump and the tests ---
    [[nodiscard]] bool Active() const;
    [[nodiscard]] bool Falling() const { return falling_; }
    [[nodiscard]] bool Hiding() const { return hiding_; }
    [[nodiscard]] bool SpecialPending() const { return specialPending_; }
    [[nodiscard]] double SecondsToNextSpawn() const;
    [[nodiscard]] const DroneDataV1& Data() const { return data_; }
    [[nodiscard]] DroneSpawnBounds SpawnBounds() const;
    [[nodiscard]] Drone* GetDrone() const { return drone_; }
    [[nodiscard]] DroneController* GetIndicator() const { return indicator_; }
    [[nodiscard]] Vec3 LastCrashPosition() const { return lastDroneCrashPosition_; }
    // What the last crash paid: "soft", "hard", "special" or "" before any.
    [[nodiscard]] std::string_view LastCrashKind() const { return lastCrashKind_; }
    [[nodiscard]] std::uint64_t LastCrashAmount() const { return lastCrashAmount_; }

private:
    void Drone_OnDroneTouchedGround();
    void Drone_OnDroneCrashed();
    void GrantReward();
    void StartLoop();
    void StopLoop();
    [[nodiscard]] Vec2 CrashCanvasPosition() const;

    // The drones' own draws, apart from the battle's (a drone never changes a fight), one
    // sequence for the game session so a scripted run replays the same drones.
    static Random& SessionRandom();

    AdsManager& ads_;
    Random& random_;
    const Waves* waves_ = nullptr;
    Drone* drone_ = nullptr;
    DroneController* indicator_ = nullptr;
    DronePanel* panel_ = nullptr;
    DroneRewardLabel softLabel_;
    DroneRewardLabel hardLabel_;
    DroneDataV1 data_{};
    bool falling_ = false;
    bool hiding_ = false;
    // A special drone's panel is open and its chest not yet granted.
    bool specialPending_ = false;
    int panelCrashedDrones_ = 0;
    Vec3 lastDroneCrashPosition_{};
    double nextSpawnTime_ = 0.0;  // steady clock seconds
    float wanderedFor_ = 0.0f;
    int flightLoop_ = 0;
    std::string_view lastCrashKind_;
    std::shared_ptr<DroneEvent*> self_ = std::make_shared<DroneEvent*>(this);
    std::uint64_t lastCrashAmount_ = 0;
};

}  // namespace ok
