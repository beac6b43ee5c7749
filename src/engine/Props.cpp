/*
 * Stores keyed numbers and strings in a small list searched from the front. The typed getters
 * share one lookup and return the caller's fallback when the key is missing or holds the other
 * kind.
 */
#include "engine/Props.h"

#include <cmath>
#include <limits>

namespace ok {

// Replaces the value of an existing key, so keys stay unique and Count does not grow.
void Props::Set(std::string key, Value value) {
    for (Entry& e : entries_) {
        if (e.key == key) {
            e.value = std::move(value);
            return;
        }
    }
    entries_.push_back({std::move(key), std::move(value)});
}

const Props::Value* Props::Find(std::string_view key) const {
    for (const Entry& e : entries_) {
        if (e.key == key) return &e.value;
    }
    return nullptr;
}

float Props::GetFloat(std::string_view key, float fallback) const {
    const Value* v = Find(key);
    if (v == nullptr || !std::holds_alternative<double>(*v)) return fallback;
    const double d = std::get<double>(*v);
    return std::isfinite(d) ? static_cast<float>(d) : fallback;
}

int Props::GetInt(std::string_view key, int fallback) const {
    const Value* v = Find(key);
    if (v == nullptr || !std::holds_alternative<double>(*v)) return fallback;
    const double d = std::round(std::get<double>(*v));
    // NaN must go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it. Infinities are clamped here, while GetFloat gives the fallback for them.
    if (std::isnan(d)) return fallback;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

std::string Props::GetString(std::string_view key, std::string fallback) const {
    const Value* v = Find(key);
    if (v == nullptr || !std::holds_alternative<std::string>(*v)) return fallback;
    return std::get<std::string>(*v);
}

}  // namespace ok
