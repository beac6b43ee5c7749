/*
 * Draws numbers from the given random source, falling back to the engine's shared one when the
 * pointer is null, and looks up tower and effect templates by group and name.
 */
#include "towers/TowersRandom.h"

#include "engine/Random.h"
#include "engine/TemplateLibrary.h"

namespace ok {

int RandomRange(Random* random, int min, int max) {
    return (random != nullptr ? *random : Random::Shared()).Range(min, max);
}

float RandomRange(Random* random, float min, float max) {
    return (random != nullptr ? *random : Random::Shared()).Range(min, max);
}

const GameObject* FindTowerTemplate(std::string_view name) { return TemplateLibrary::Get().Find("towers", name); }
const GameObject* FindEffectTemplate(std::string_view name) { return TemplateLibrary::Get().Find("effects", name); }

}  // namespace ok
