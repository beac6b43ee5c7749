#pragma once
// Reading the server's special-event document. Everything in it comes from outside the game:
// a text that is not the document, a number that does not fit its field or a modifier that is
// not a finite number is refused whole, and so is a document without its text colour.
#include <optional>
#include <string>
#include <string_view>

#include "persistence/records/EventData.h"

namespace ok {

struct EventDocument {
    // Far more than any event's title, message and address need.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    // The event, with "#" put before a colour that lacks it; none with the reason in `error`.
    [[nodiscard]] static std::optional<EventData> Parse(std::string_view body, std::string* error);
    // "ff8800" -> "#ff8800"; empty and "#..." stay as they are.
    [[nodiscard]] static std::string WithHash(std::string color);
};

}  // namespace ok
