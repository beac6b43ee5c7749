#pragma once
// Draws of the towers and bullets (a new tower's first facing, a cookie's spin, a gatling
// look). They come from the run's random source when one is set (else the engine's shared one),
// so a replayed battle is the same battle.
#include <string_view>

namespace ok {

class GameObject;
class Random;

// Integer in [min, max) and float in [min, max].
[[nodiscard]] int RandomRange(Random* random, int min, int max);
[[nodiscard]] float RandomRange(Random* random, float min, float max);

// Templates of the engine's library by name: towers (group "towers") and hit effects ("effects").
[[nodiscard]] const GameObject* FindTowerTemplate(std::string_view name);
[[nodiscard]] const GameObject* FindEffectTemplate(std::string_view name);

}  // namespace ok
