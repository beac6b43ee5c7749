/*
 * Takes an event document from local storage or the server, and turns it into one modifier
 * operation that the balance queries run their values through. A downloaded document passes
 * through OnDocument, AttachPicture and Keep, which saves it and hands it to ApplySpecialEvent;
 * the kept one goes there straight from Initialize. ApplySpecialEvent clears the previous event
 * before it judges the new one, and arms a timer that applies the same document again later.
 * Callbacks look the manager up through Find and do not hold a pointer, since it may be gone when
 * they run.
 */
#include "meta/EventManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/SessionSlot.h"
#include "meta/EventPicture.h"
#include "meta/EventDocument.h"
#include "persistence/Cache.h"
#include "platform/AppSettings.h"
#include "platform/IHttpClient.h"
#include "platform/Log.h"
#include "time/SecureTimeProvider.h"
#include "time/TimeUtils.h"

namespace ok {
namespace {

SessionSlot<EventManager>& Slot() {
    static SessionSlot<EventManager> slot;
    return slot;
}

std::int64_t SecureNowSeconds() { return SecureTimeProvider::Now().UtcSeconds(); }

}  // namespace

EventManager& EventManager::Get() {
    auto& held = *Slot();
    if (!held) held = std::make_unique<EventManager>();
    return *held;
}

EventManager* EventManager::Find() { return Slot().Find(); }

// One shared no-op stands in wherever no event applies, so the operation pointers are never null
// and OpOf can dereference them unchecked.
const std::shared_ptr<const ModifierOp>& EventManager::defaultOp() {
    static const std::shared_ptr<const ModifierOp> nop = std::make_shared<ModifierOpNop>();
    return nop;
}

EventManager::EventManager() { Reset(); }

// The expiry routine is persistent, so it has to be cancelled here; left armed, it would act on
// whichever manager Find returns when it fires.
EventManager::~EventManager() { CancelExpiry(); }

void EventManager::Initialize(int appVersion, const HttpRequest& httpRequest) {
    appVersion_ = appVersion;
    httpRequest_ = httpRequest;
    // The version and the request object are renewed at each call, but the kept document is
    // applied only once. If a download arrived before the first call, it was judged with version
    // 0; its saved copy is judged here again with the real version.
    if (initialized_) return;
    initialized_ = true;
    if (std::optional<EventData> kept = localStorage_.Load<EventData>(DataId)) {
        picture_ = PictureFromCache(kept->image);
        ApplySpecialEvent(*kept);
    }
}

// --- The queries ---

const ModifierOp& EventManager::OpOf(Target target) const {
    switch (target) {
        case Target::SuperchargeCost: return *superchargeCost_;
        case Target::PrestigeBoost: return *prestigeBoost_;
        case Target::RecipeShieldCost: return *recipeShieldCost_;
        case Target::EarningsBoost: return *earningsBoost_;
        case Target::DroneSpawn: return *droneSpawn_;
    }
    return *defaultOp();
}

float EventManager::Query(Target target, float value) const {
    const ModifierOp& op = OpOf(target);
    if (op.IsNop()) return value;
    const float result = op.Apply(value);
    const float low = target == Target::DroneSpawn ? kShortestDroneInterval : 0.0f;
    // Never below the lower bound, because std::clamp requires low <= high. A drone interval of
    // 0.01 s would give a high of 1 against a low of 5, so high becomes 5; for 45 s the range is 5
    // to 4500.
    const float high = std::max(low, std::fabs(value) * kMostTimesInput);
    // std::clamp would let a NaN through, so the unchanged input is returned instead. An infinite
    // result needs no such case, as it is clamped to a bound.
    if (std::isnan(result)) return value;
    return std::clamp(result, low, high);
}

float EventManager::GetSuperchargeCost(float cost) const { return Query(Target::SuperchargeCost, cost); }
float EventManager::GetPrestigeBoost(float cupcakes) const { return Query(Target::PrestigeBoost, cupcakes); }
float EventManager::GetRecipeShieldCost(float cost) const { return Query(Target::RecipeShieldCost, cost); }
float EventManager::GetEarningsBoost(float reward) const { return Query(Target::EarningsBoost, reward); }
float EventManager::GetDroneSpawn(float seconds) const { return Query(Target::DroneSpawn, seconds); }

double EventManager::GetEarningsBoostExact(std::uint64_t reward) const {
    // Tested before the conversion to float. Once an event does change the reward, it takes the
    // float path with Query's bounds.
    if (earningsBoost_->IsNop()) return static_cast<double>(reward);
    return GetEarningsBoost(static_cast<float>(reward));
}

// --- Applying and expiring ---

void EventManager::Reset() {
    specialEventData_.reset();
    superchargeCost_ = prestigeBoost_ = recipeShieldCost_ = earningsBoost_ = droneSpawn_ = defaultOp();
}

std::shared_ptr<const ModifierOp> EventManager::CreateModifierOp(float modifier, std::string_view operation) {
    return MakeModifierOp(modifier, operation);
}

void EventManager::SetTarget(std::string_view eventType, std::shared_ptr<const ModifierOp> op) {
    // A null operation means that nothing changes, which keeps the pointers non-null.
    if (!op) op = defaultOp();
    if (eventType == "superchargecost") superchargeCost_ = std::move(op);
    else if (eventType == "prestigeboost") prestigeBoost_ = std::move(op);
    else if (eventType == "recipeshieldcost") recipeShieldCost_ = std::move(op);
    else if (eventType == "earningsboost") earningsBoost_ = std::move(op);
    else if (eventType == "dronespawn") droneSpawn_ = std::move(op);
    else Log::Warning("Special event with an unknown target '" + std::string(eventType) + "': nothing changes.");
}

// Said once per event rather than once per kill: the values the game passes in are known.
void EventManager::LogOutOfBounds(std::string_view eventType) const {
    struct Probe {
        std::string_view type;
        Target target;
        float value;
    };
    // Sample inputs, one for each target. An operation that turns 45 into 4.5 is reported, because
    // Query answers 5; an unknown type matches no row and was already reported by SetTarget.
    static constexpr Probe kProbes[] = {{"superchargecost", Target::SuperchargeCost, 5.0f},
                                        {"prestigeboost", Target::PrestigeBoost, 100.0f},
                                        {"recipeshieldcost", Target::RecipeShieldCost, 3.0f},
                                        {"earningsboost", Target::EarningsBoost, 100.0f},
                                        {"dronespawn", Target::DroneSpawn, 45.0f}};
    for (const Probe& probe : kProbes) {
        if (probe.type != eventType) continue;
        const ModifierOp& op = OpOf(probe.target);
        if (op.IsNop()) return;
        const float raw = op.Apply(probe.value);
        if (raw != Query(probe.target, probe.value)) {
            Log::Warning("Special event " + std::string(eventType) + " would give " + std::to_string(raw) + " for " +
                         std::to_string(probe.value) + "; kept within bounds.");
        }
    }
}

void EventManager::ApplySpecialEvent(const EventData& data) {
    // Remembered even when the document is turned down below. The timer and CheckExpiration pass
    // this very object back in, so data may refer to lastDocument_ itself.
    lastDocument_ = data;
    CancelExpiry();
    // Clearing first means that each early return below leaves the game without an event, not with
    // the previous one.
    Reset();
    if (appVersion_ < data.minVersion) return;
    const std::int64_t now = SecureNowSeconds();
    if (now >= data.expireTime) return;
    // The margin puts the check just after the expiry second, so that the test above then ends the
    // event.
    ArmExpiry(static_cast<double>(data.expireTime - now) + kExpiryMargin);
    specialEventData_ = data;
    // A document from local storage has not been through EventDocument::Parse, so the modifier is
    // checked here too. The event still counts as applied, with its data and picture available,
    // but no balance value changes.
    if (!std::isfinite(data.eventModifier)) return;
    SetTarget(data.eventType, CreateModifierOp(data.eventModifier, data.eventModifierOp));
    LogOutOfBounds(data.eventType);
}

void EventManager::CheckExpiration() {
    // Applying the expired document again clears the event through the expiry test in
    // ApplySpecialEvent.
    if (specialEventData_ && SecureNowSeconds() >= specialEventData_->expireTime) ApplySpecialEvent(*lastDocument_);
}

// One check at a time: arming again replaces the old one, and a check always applies the newest
// document again, never the one that armed it.
void EventManager::ArmExpiry(double secondsLeft) {
    // An expiry three days off (259200 s) is cut to 86400 s; that check applies the document again
    // and arms the next wait.
    const double wait = std::clamp(secondsLeft, 0.0, kLongestWait);
    expiry_ = Routines::Get().Delay(static_cast<float>(wait), [] {
        EventManager* manager = Find();
        if (manager == nullptr) return;
        // This routine is already running, so its id is forgotten first; otherwise
        // ApplySpecialEvent would try to cancel it.
        manager->expiry_ = 0;
        if (manager->lastDocument_) manager->ApplySpecialEvent(*manager->lastDocument_);
    }, {.realtime = true, .persistent = true});
}

void EventManager::CancelExpiry() {
    if (expiry_ != 0) Routines::Get().Cancel(expiry_);
    expiry_ = 0;
}

// --- The server's document and its picture ---

void EventManager::LoadEventsFromCloud() {
    // The number travels with the request through the document and picture steps, and a newer call
    // makes both older answers stale. A failed request leaves the current event as it is.
    const int generation = ++generation_;
    httpRequest_.SendRequest(AppSettings::Get().server + std::string(EventPath), std::nullopt,
                             [generation](const HttpResponse& response) {
                                 EventManager* manager = Find();
                                 if (manager == nullptr || !response.Success || !response.Data) return;
                                 manager->OnDocument(*response.Data, generation);
                             },
                             EventDocument::kMaxBytes);
}

void EventManager::OnDocument(const std::string& body, int generation) {
    if (generation != generation_) return;
    std::string error;
    std::optional<EventData> data = EventDocument::Parse(body, &error);
    if (!data) {
        Log::Error("Couldn't read the special event: " + error);
        return;
    }
    AttachPicture(std::move(*data), generation);
}

std::shared_ptr<const Picture> EventManager::PictureFromCache(const std::string& image) const {
    if (image.empty() || !Cache::Get().HasFile(image)) return nullptr;
    std::string error = "no data";
    std::shared_ptr<const Picture> picture;
    if (std::optional<std::string> bytes = Cache::Get().GetData(image)) picture = EventPicture::FromBytes(std::move(*bytes), &error);
    if (!picture) Log::Error("Couldn't load texture from cache.");
    return picture;
}

void EventManager::AttachPicture(EventData data, int generation) {
    if (data.image.empty()) return Keep(data, nullptr);
    if (Cache::Get().HasFile(data.image)) return Keep(data, PictureFromCache(data.image));
    // A path alone ("/okp/event_1.png") is on the game's own server; the cache keeps the
    // document's own text as the key.
    const std::string& server = AppSettings::Get().server;
    // front() relies on the empty check above. The full address is used for the rule check and the
    // download only.
    const std::string address = data.image.front() == '/' ? server + data.image : data.image;
    if (!EventPicture::IsAllowedAddress(address, server)) {
        Log::Warning("The special event's picture is not fetched from " + data.image.substr(0, 200) +
                     ": only the game's server or https addresses are.");
        return Keep(data, nullptr);
    }
    HttpRequestOptions request;
    request.url = address;
    request.timeoutSeconds = EventPicture::kDownloadTimeout;
    request.maxBodyBytes = EventPicture::kMaxBytes;
    // The document waits inside the callback until the picture is settled, so the event and its
    // picture appear together. A failed or refused picture still lets the event through without
    // one.
    HttpClient::Get().Send(request, [data = std::move(data), generation](const HttpResult& result) {
        EventManager* manager = Find();
        // Checked again because another LoadEventsFromCloud may have started during the download.
        if (manager == nullptr || generation != manager->generation_) return;
        std::shared_ptr<const Picture> picture;
        std::string error = result.Ok() ? "" : "Error " + result.error;
        if (result.Ok()) picture = EventPicture::FromBytes(result.body, &error);
        if (picture) {
            // Only bytes that passed EventPicture's rules are cached, under the same key that
            // PictureFromCache looks up.
            Cache::Get().AddFile(data.image, picture->bytes);
        } else {
            Log::Warning("The special event's picture could not be used: " + error);
        }
        manager->Keep(data, std::move(picture));
    });
}

// The document is saved before it is judged, so one meant for a higher app version is kept and can
// apply in a session where the version fits. The picture is set first, so it is in place when the
// event becomes visible.
void EventManager::Keep(const EventData& data, std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    UpdateCache(data);
    ApplySpecialEvent(data);
}

void EventManager::UpdateCache(const EventData& data) { localStorage_.Save(DataId, data); }

}  // namespace ok
