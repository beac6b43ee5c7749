#pragma once
// The game-analytics client. On the desktop every event becomes one JSON line appended to
// "analytics.jsonl" in the data folder, so a balance session can be read back afterwards.
// Sending never fails the caller: a write error is logged once and the event is dropped.
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ok {

enum class ProgressionStatus { Start, Complete, Fail };

class Analytics {
public:
    static Analytics& Get();
    static void Reset();  // tests: forget the session

    // Marks the start of a session (one "session_start" line per process run).
    void Initialize();
    bool IsInitialized() const;

    // "Complete", "World_0", "Wave_12"; the second and third levels are optional.
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {}, std::string_view progression03 = {});
    // "Reward:Cupcake:World_0:Wave_4" with an optional value.
    void NewDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt);
    // A named event with free parameters ("RewardEarned" with "world_index", "reward", ...).
    void NewCustomEvent(std::string_view eventName, const nlohmann::json& parameters = nlohmann::json::object());
    // A level finished (the world index) with its parameters ("highest_wave").
    void NewLevelCompleteEvent(int level, const nlohmann::json& parameters = nlohmann::json::object());

private:
    Analytics() = default;
    void Write(nlohmann::json event);

    mutable std::mutex mutex_;
    bool initialized_ = false;
    bool reportedFailure_ = false;

    static std::unique_ptr<Analytics>& Instance();
};

const char* ProgressionStatusName(ProgressionStatus status);

}  // namespace ok
