#pragma once
// Free per-template values from content ("props"): stop lengths, speeds, offsets. Read at
// set-up; a missing key or a value of the other kind yields the fallback.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Component.h"

namespace ok {

class Props : public CloneableComponent<Props> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Props;
    using BuiltinType = Props;

    using Value = std::variant<double, std::string>;

    void Set(std::string key, Value value);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    float GetFloat(std::string_view key, float fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    std::string GetString(std::string_view key, std::string fallback) const;
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        Value value;
    };
    const Value* Find(std::string_view key) const;
    std::vector<Entry> entries_;
};

}  // namespace ok
