#pragma once
// How saved records become JSON and back. A record lists its fields once with OK_SAVED_RECORD:
// they are written in that order, and read back by name — a missing key (or null) keeps the
// record's default, an unknown key is ignored, and a value that does not fit its field (wrong
// type, a fraction or out-of-range number for an integer, a float beyond float range) makes the
// whole document unreadable rather than quietly wrapping or truncating it.
#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ok {

class RecordJson {
public:
    // A saved value that does not fit the field it is read into.
    struct BadValue : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    template <class T>
    static void Write(nlohmann::ordered_json& object, const char* key, const T& value) {
        object[key] = ToJson(value);
    }

    template <class T>
    static void Read(const nlohmann::json& object, const char* key, T& value) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return;
        try {
            FromJson(*it, value);
        } catch (const BadValue& e) {
            throw BadValue(std::string(key) + ": " + e.what());
        }
    }

    template <class T>
    static nlohmann::ordered_json ToJson(const T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return value;
        } else if constexpr (std::is_same_v<T, float>) {
            return FloatToJson(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else if constexpr (IsVector<T>::value) {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (const typename T::value_type& element : value) array.push_back(ToJson(element));
            return array;
        } else {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            WriteRecord(object, value);
            return object;
        }
    }

    template <class T>
    static void FromJson(const nlohmann::json& json, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) throw BadValue("expected true or false");
            out = json.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) throw BadValue("expected a text");
            out = json.get<std::string>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            FromJson(json, raw);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            out = ReadInteger<T>(json);
        } else if constexpr (std::is_floating_point_v<T>) {
            out = static_cast<T>(ReadFloating(json, static_cast<double>(std::numeric_limits<T>::max())));
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) throw BadValue("expected a list");
            out.clear();
            out.reserve(json.size());
            for (const nlohmann::json& item : json) {
                typename T::value_type element{};
                FromJson(item, element);
                out.push_back(std::move(element));
            }
        } else {
            if (!json.is_object()) throw BadValue("expected an object");
            ReadRecord(json, out);
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    template <std::integral T>
    static T ReadInteger(const nlohmann::json& json) {
        if (json.is_number_unsigned()) {
            auto value = json.get<std::uint64_t>();
            if (std::in_range<T>(value)) return static_cast<T>(value);
        } else if (json.is_number_integer()) {
            auto value = json.get<std::int64_t>();
            if (std::in_range<T>(value)) return static_cast<T>(value);
        } else if (json.is_number_float()) {
            // Whole numbers written as 12.0 or 1e3 are accepted; the bounds are powers of two,
            // so they are exact in a double.
            double value = json.get<double>();
            const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double low = std::is_signed_v<T> ? -high : 0.0;
            if (std::isfinite(value) && value == std::trunc(value) && value >= low && value < high)
                return static_cast<T>(value);
        } else {
            throw BadValue("expected a whole number");
        }
        throw BadValue("number out of range: " + json.dump());
    }

    static double ReadFloating(const nlohmann::json& json, double limit) {
        if (!json.is_number()) throw BadValue("expected a number");
        double value = json.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > limit) throw BadValue("number out of range: " + json.dump());
        return value;
    }

    // Writes the shortest text that reads back as the same float (0.1 rather than 0.100000001490116).
    static nlohmann::ordered_json FloatToJson(float value) {
        if (!std::isfinite(value)) return nullptr;
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        double widened = value;
        if (ec == std::errc()) std::from_chars(text, end, widened);
        return widened;
    }
};

// Whether T was declared with OK_SAVED_RECORD.
template <class T>
concept SavedRecord = requires(nlohmann::ordered_json& out, const T& record, const nlohmann::json& in, T& target) {
    WriteRecord(out, record);
    ReadRecord(in, target);
};

}  // namespace ok

#define OK_RECORD_WRITE_FIELD(field) ::ok::RecordJson::Write(okJson, #field, okRecord.field);
#define OK_RECORD_READ_FIELD(field) ::ok::RecordJson::Read(okJson, #field, okRecord.field);

// Declares the saved fields of a record, in the order they are written. Use in the record's namespace.
#define OK_SAVED_RECORD(Type, ...)                                                                \
    inline void WriteRecord(nlohmann::ordered_json& okJson, const Type& okRecord) {               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(OK_RECORD_WRITE_FIELD, __VA_ARGS__))             \
    }                                                                                             \
    inline void ReadRecord(const nlohmann::json& okJson, Type& okRecord) {                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(OK_RECORD_READ_FIELD, __VA_ARGS__))              \
    }
