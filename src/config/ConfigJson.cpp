/*
 * Checks outside JSON in two stages. Parse() tests emptiness, size and nesting on the raw text,
 * cheapest first, before a tree is built; the Check functions then test numbers as Read() walks
 * that tree. Their failures are thrown as BadValue with an empty path, which Rethrow() fills in
 * step by step as the exception leaves the recursion.
 */
#include "config/ConfigJson.h"

#include <array>

#include "platform/JsonReader.h"

namespace ok {

namespace {
// Enough of a refused value to recognise it in a log line.
std::string Sample(const nlohmann::json& json) {
    // The replace handler keeps dump() from throwing on invalid UTF-8 while an error message is
    // being built.
    std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr std::size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}
}  // namespace

ConfigJson::BadValue::BadValue(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

// Steps are added from the innermost outwards: "price", then "[3].price", then "towers[3].price".
// The dot is left out before a bracket.
void ConfigJson::BadValue::Rethrow(std::string_view step) const {
    std::string path(step);
    if (!path_.empty()) {
        if (path_.front() != '[') path += '.';
        path += path_;
    }
    throw BadValue(std::move(path), reason_);
}

void ConfigJson::Refuse(const nlohmann::json& json, std::string_view expected) {
    const char* found = json.is_null() ? "null" : json.is_boolean() ? "true or false" : json.type_name();
    std::string reason = "expected " + std::string(expected) + ", found " + found;
    if (!json.is_structured() && !json.is_null()) reason += " " + Sample(json);
    throw BadValue("", std::move(reason));
}

void ConfigJson::CheckInteger(const nlohmann::json& json, std::int64_t min, std::uint64_t max, double low,
                              double highExclusive) {
    bool fits = false;
    // Tested first because is_number_integer() is also true for unsigned values, and those above
    // the int64 range would not fit the signed branch.
    if (json.is_number_unsigned()) {
        fits = json.get_ref<const nlohmann::json::number_unsigned_t&>() <= max;
    } else if (json.is_number_integer()) {
        const std::int64_t v = json.get_ref<const nlohmann::json::number_integer_t&>();
        // A negative v is kept from the cast, where -1 would become 2^64 - 1 and fail against max.
        fits = v >= min && (v < 0 || static_cast<std::uint64_t>(v) <= max);
    } else if (json.is_number_float()) {
        const double v = json.get_ref<const nlohmann::json::number_float_t&>();
        if (std::isfinite(v) && v != std::trunc(v)) throw BadValue("", Sample(json) + " is not a whole number");
        // The upper bound is exclusive because a 64-bit maximum has no exact double: for uint64 it
        // rounds to 2^64, which must be refused. For int8, 127.0 passes and 128.0 does not.
        fits = std::isfinite(v) && v >= low && v < highExclusive;
    } else {
        Refuse(json, "a whole number");
    }
    if (!fits)
        throw BadValue("", Sample(json) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
}

void ConfigJson::CheckFloat(const nlohmann::json& json, double limit) {
    if (!json.is_number()) Refuse(json, "a number");
    const double v = json.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > limit) throw BadValue("", Sample(json) + " is out of range");
}

std::size_t ConfigJson::NestingDepth(std::string_view text, std::size_t limit) {
    // Runs over every byte of every document, so the common bytes take one table look-up.
    enum : unsigned char { kPlain, kQuote, kOpen, kClose };
    static constexpr auto kClass = [] {
        std::array<unsigned char, 256> table{};
        table[static_cast<unsigned char>('"')] = kQuote;
        table[static_cast<unsigned char>('[')] = kOpen;
        table[static_cast<unsigned char>('{')] = kOpen;
        table[static_cast<unsigned char>(']')] = kClose;
        table[static_cast<unsigned char>('}')] = kClose;
        return table;
    }();
    std::size_t depth = 0;
    std::size_t deepest = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        switch (kClass[static_cast<unsigned char>(*p++)]) {
            case kPlain: break;
            case kQuote:
                // Skip the text: brackets inside it are not nesting.
                while (p < end) {
                    const char c = *p++;
                    if (c == '"') break;
                    // Steps over the escaped character, so that \" does not end the text early.
                    if (c == '\\' && p < end) ++p;
                }
                break;
            case kOpen:
                if (++depth > deepest) {
                    deepest = depth;
                    // Stops at limit + 1, so a caller must compare with >: at a limit of 64, depth
                    // 64 passes and 65 is refused.
                    if (deepest > limit) return deepest;
                }
                break;
            case kClose:
                // Unmatched closing brackets must not wrap the unsigned depth; "]][" gives 1.
                // Malformed text is left for the parser to refuse.
                if (depth > 0) --depth;
                break;
        }
    }
    return deepest;
}

nlohmann::json ConfigJson::Parse(std::string_view text, std::size_t maxBytes) {
    if (text.empty()) throw BadValue("", "the text is empty");
    if (text.size() > maxBytes)
        throw BadValue("", "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                               std::to_string(maxBytes) + " allowed");
    if (NestingDepth(text, kMaxDepth) > kMaxDepth)
        throw BadValue("", "lists and objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    return JsonReader::ReadOrThrow(text);
}

}  // namespace ok
