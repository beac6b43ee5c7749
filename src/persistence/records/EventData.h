#pragma once
// "special_events": the last special-event document the server sent, kept so the event applies
// at the next start before the network answers. The same fields as the server's document.
#include <cstdint>
#include <string>

#include "persistence/RecordJson.h"

namespace ok {

struct EventData {
    static constexpr int Version = 1;
    int version = Version;
    std::int32_t expireTime = 0;  // seconds since 1970 UTC
    std::int32_t minVersion = 0;  // the lowest app version (its first number) the event applies to
    std::int32_t uid = 0;
    std::string eventType;        // the balance value it changes
    float eventModifier = 0.0f;
    std::string eventModifierOp;  // "add", "multiply" or "override"
    std::string title;
    std::string message;
    std::string textColor;        // "#rrggbb"
    std::string image;            // the picture's address, also its key in the picture cache

    bool operator==(const EventData&) const = default;
};
OK_SAVED_RECORD(EventData, version, expireTime, minVersion, uid, eventType, eventModifier, eventModifierOp,
                title, message, textColor, image)

}  // namespace ok
