/*
 * Turns the text of an event document into an EventData, or into a reason for refusing it. Parse
 * checks the size before any parsing, then the JSON shape, the fields and the modifier, and
 * normalises the colour last.
 */
#include "meta/EventDocument.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace ok {

std::string EventDocument::WithHash(std::string color) {
    if (!color.empty() && color.front() != '#') color.insert(color.begin(), '#');
    return color;
}

std::optional<EventData> EventDocument::Parse(std::string_view body, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<EventData> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    if (body.size() > kMaxBytes) return fail("the document is larger than " + std::to_string(kMaxBytes) + " bytes");
    // With exceptions switched off, malformed text comes back as a discarded value instead of a
    // throw.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("the answer is not an event document");
    const auto color = json.find("textColor");
    if (color == json.end() || !color->is_string()) return fail("the document has no textColor");
    EventData data;
    try {
        // Field conversion can still throw; the catch turns that into an ordinary refusal carrying
        // the exception's text.
        RecordJson::FromJson(json, data);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    if (!std::isfinite(data.eventModifier)) return fail("eventModifier is not a finite number");
    data.textColor = WithHash(std::move(data.textColor));
    return data;
}

}  // namespace ok
