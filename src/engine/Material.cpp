/*
 * Stores shader parameters as a flat list searched by exact name. Both setters go through
 * FindOrAdd and both getters through Find, so reading never creates an entry. Each entry is either
 * a float or a colour, as decided by the last Set.
 */
#include "engine/Material.h"

namespace ok {

const Material::Entry* Material::Find(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

Material::Entry& Material::FindOrAdd(std::string_view name) {
    for (Entry& e : entries_) {
        if (e.name == name) return e;
    }
    entries_.push_back({std::string(name)});
    // This reference holds only until the next push_back, which may move the entries.
    return entries_.back();
}

void Material::SetFloat(std::string_view name, float value) {
    Entry& e = FindOrAdd(name);
    e.value = value;
    e.isColor = false;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const Entry* e = Find(name);
    // A name last set as a colour yields the fallback here, not its old float.
    return e != nullptr && !e->isColor ? e->value : fallback;
}

void Material::SetColor(std::string_view name, Color value) {
    Entry& e = FindOrAdd(name);
    e.color = value;
    e.isColor = true;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    const Entry* e = Find(name);
    return e != nullptr && e->isColor ? e->color : fallback;
}

}  // namespace ok
