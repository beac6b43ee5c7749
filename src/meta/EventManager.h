#pragma once
// The running special event: a remote document that changes one balance value (supercharge
// price, prestige cupcakes, recipe-shield price, earnings per kill, drone spawn interval) until
// it expires. One for the game session: the document kept on the device applies at the first
// battle, before the network answers; every entry into the app asks the server for a newer one.
//
// Whatever the server says, the values stay playable: a price never drops below 0, a reward
// below 0 or above a hundred times its own size, a drone never comes more than once per 5 s.
// Expiry is judged on the secure clock, so winding the device clock back keeps no event alive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/HttpRequest.h"
#include "engine/Picture.h"
#include "engine/Routines.h"
#include "meta/ModifierOp.h"
#include "persistence/LocalStorage.h"
#include "persistence/records/EventData.h"

namespace ok {

class EventManager {
public:
    static constexpr std::string_view DataId = "special_events";
    static constexpr std::string_view EventPath = "/okp/event_1.json";
    // The expiry check runs again at least this often, so even a far-off expiry is never
    // scheduled beyond what the timer can hold.
    static constexpr double kLongestWait = 24.0 * 3600.0;
    static constexpr double kExpiryMargin = 0.1;
    static constexpr float kShortestDroneInterval = 5.0f;
    static constexpr float kMostTimesInput = 100.0f;

    static EventManager& Get();
    // The session's manager, if one was made.
    static EventManager* Find();

    EventManager();
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // At every battle's set-up; the first call of the session applies the kept document.
    void Initialize(int appVersion, const HttpRequest& httpRequest);
    [[nodiscard]] bool Initialized() const { return initialized_; }
    // At every entry into the app: the server's document replaces the kept one.
    void LoadEventsFromCloud();

    // The five balance values, changed while an event runs.
    [[nodiscard]] float GetSuperchargeCost(float cost) const;
    [[nodiscard]] float GetPrestigeBoost(float cupcakes) const;
    [[nodiscard]] float GetRecipeShieldCost(float cost) const;
    [[nodiscard]] float GetEarningsBoost(float reward) const;
    // The kill reward as a double: passed on exactly while no event changes it (a float would
    // round rewards above 2^24).
    [[nodiscard]] double GetEarningsBoostExact(std::uint64_t reward) const;
    [[nodiscard]] float GetDroneSpawn(float seconds) const;

    // The applied event, or none.
    [[nodiscard]] const EventData* GetSpecialEventData() const { return specialEventData_ ? &*specialEventData_ : nullptr; }
    // The applied event's picture, or none.
    [[nodiscard]] std::shared_ptr<const Picture> GetPicture() const { return specialEventData_ ? picture_ : nullptr; }

    void ApplySpecialEvent(const EventData& data);
    // Ends the applied event once the secure clock has passed its expiry.
    void CheckExpiration();
    void Reset();
    [[nodiscard]] static std::shared_ptr<const ModifierOp> CreateModifierOp(float modifier, std::string_view operation);
    void UpdateCache(const EventData& data);

    // The armed expiry check, 0 when none is armed (tests).
    [[nodiscard]] RoutineId ExpiryRoutine() const { return expiry_; }

private:
    enum class Target { SuperchargeCost, PrestigeBoost, RecipeShieldCost, EarningsBoost, DroneSpawn };
    [[nodiscard]] float Query(Target target, float value) const;
    [[nodiscard]] const ModifierOp& OpOf(Target target) const;
    void SetTarget(std::string_view eventType, std::shared_ptr<const ModifierOp> op);
    void LogOutOfBounds(std::string_view eventType) const;
    void ArmExpiry(double secondsLeft);
    void CancelExpiry();
    void OnDocument(const std::string& body, int generation);
    void AttachPicture(EventData data, int generation);
    void Keep(const EventData& data, std::shared_ptr<const Picture> picture);
    [[nodiscard]] std::shared_ptr<const Picture> PictureFromCache(const std::string& image) const;

    static const std::shared_ptr<const ModifierOp>& defaultOp();

    bool initialized_ = false;
    int appVersion_ = 0;
    LocalStorage localStorage_;
    HttpRequest httpRequest_;
    std::optional<EventData> specialEventData_;
    // The document last handed to ApplySpecialEvent: what the expiry check applies again.
    std::optional<EventData> lastDocument_;
    std::shared_ptr<const Picture> picture_;
    std::shared_ptr<const ModifierOp> superchargeCost_, prestigeBoost_, recipeShieldCost_, earningsBoost_, droneSpawn_;
    RoutineId expiry_ = 0;
    // Only the newest request's answer counts: an older one arriving late is dropped.
    int generation_ = 0;
};

}  // namespace ok
