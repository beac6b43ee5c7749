#pragma once
// Reading JSON that came from outside (the shipped balance file, a replacement downloaded by a
// developer, a server's answer) onto plain records without ever trusting it.
//
// A record is declared once with OK_CONFIG_RECORD(Type, field, ...). That gives nlohmann's
// mapping both ways (for writing documents) and, from the same field list, the checked read that
// loading uses: missing keys keep the record's defaults, unknown keys are ignored, and any value
// that does not fit its field is refused -- a text where a number goes, null, a fraction or an
// out-of-range number for an integer, a negative amount, a float beyond float range. nlohmann's
// own mapping would wrap or truncate those quietly.
// Parse() also refuses oversized texts and nesting deeper than any record goes, before nlohmann
// builds a tree of it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace ok {

class ConfigJson {
public:
    // A value that does not fit; Path() says where ("balance.towers[3].price").
    class BadValue : public std::runtime_error {
    public:
        BadValue(std::string path, std::string reason);
        const std::string& Path() const { return path_; }
        const std::string& Reason() const { return reason_; }
        // Puts a key or an "[index]" in front of the path on the way out of the recursion.
        [[noreturn]] void Rethrow(std::string_view step) const;

    private:
        std::string path_;
        std::string reason_;
    };

    static constexpr std::size_t kMaxDepth = 64;

    // Throws BadValue for an empty, oversized or too deeply nested text; nlohmann's parse_error
    // for malformed JSON.
    static nlohmann::json Parse(std::string_view text, std::size_t maxBytes);
    // Deepest nesting of arrays and objects, counting stops just past limit. Strings are skipped.
    static std::size_t NestingDepth(std::string_view text, std::size_t limit);

    // Fills out from json; throws BadValue when json does not fit T. out starts at its defaults.
    template <class T>
    static void Read(const nlohmann::json& json, T& out);

    template <class T>
    static void ReadField(const nlohmann::json& object, const char* key, T& field) {
        auto it = object.find(key);
        if (it == object.end()) return;
        try {
            Read(*it, field);
        } catch (const BadValue& e) {
            e.Rethrow(key);
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    [[noreturn]] static void Refuse(const nlohmann::json& json, std::string_view expected);
    // Whole numbers from min to max; a float must be whole and in [low, highExclusive).
    static void CheckInteger(const nlohmann::json& json, std::int64_t min, std::uint64_t max, double low,
                             double highExclusive);
    static void CheckFloat(const nlohmann::json& json, double limit);
};

template <class T>
void ConfigJson::Read(const nlohmann::json& json, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) Refuse(json, "a text");
        out = json.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) Refuse(json, "true or false");
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read(json, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        using L = std::numeric_limits<T>;
        // max + 1 is a power of two, so the double is exact (for 64 bits the rounding gives it).
        CheckInteger(json, static_cast<std::int64_t>(L::min()), static_cast<std::uint64_t>(L::max()),
                     static_cast<double>(L::min()), static_cast<double>(L::max()) + 1.0);
        out = json.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        CheckFloat(json, static_cast<double>(std::numeric_limits<T>::max()));
        out = static_cast<T>(json.get<double>());
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) Refuse(json, "a list");
        out.clear();
        // Grown entry by entry rather than sized up front: a long list of wrong values must
        // fail at its first entry, not after allocating records for all of them.
        std::size_t index = 0;
        for (const nlohmann::json& item : json) {
            try {
                Read(item, out.emplace_back());
            } catch (const BadValue& e) {
                e.Rethrow("[" + std::to_string(index) + "]");
            }
            ++index;
        }
    } else {
        if (!json.is_object()) Refuse(json, "an object");
        ReadConfigRecord(json, out);  // found by argument lookup in the record's namespace
    }
}

}  // namespace ok

#define OK_CONFIG_READ_FIELD(field) ::ok::ConfigJson::ReadField(nlohmann_json_j, #field, nlohmann_json_t.field);

// Declares the mapping and the checked read of a record; use in the record's namespace.
#define OK_CONFIG_RECORD(Type, ...)                                                          \
    NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)                        \
    inline void ReadConfigRecord(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(OK_CONFIG_READ_FIELD, __VA_ARGS__))          \
    }
