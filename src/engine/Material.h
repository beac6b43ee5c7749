#pragma once
// Named shader parameters of an object's own material instance ("_FlashAmount", "_Saturation").
// Each object carries its own copy, so changing one enemy's flash never touches another's.
// Lookups scan a handful of entries without allocating; a parameter is created on first Set.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class Material : public CloneableComponent<Material> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Material;
    using BuiltinType = Material;

    std::string shader;  // what the front end draws the object with ("sprite", "flash", ...)

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    std::size_t PropertyCount() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        float value = 0.0f;
        Color color{};
        bool isColor = false;
    };
    const Entry* Find(std::string_view name) const;
    Entry& FindOrAdd(std::string_view name);
    std::vector<Entry> entries_;
};

}  // namespace ok
