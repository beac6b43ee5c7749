#pragma once
// What the buy panel tells about a kind before it is built: its figures at the level it is built
// at, and how its damage per second compares with the health a wave brings per second, so a
// dearer kind can be weighed against the cookie jar.
#include <string>

#include "config/Types.h"

namespace ok {

class Wave;

// Health per second the wave sends down the path (every enemy's health over the wave's length);
// 0 without a wave.
[[nodiscard]] float WaveHealthPerSecond(const Wave* wave);

// "Damage 10 · Range 2.5 · 1.2 shots/s" (with "· splash up to 6" or "· hits up to 4" for kinds
// that reach several enemies), and on a second line the kind's damage per second (each, for
// those) against the wave's health per second when a wave is given.
[[nodiscard]] std::string TowerKindFigures(TowerType kind, const Wave* wave, int waveNumber);

// One decimal where it shows, none where it would read ".0".
[[nodiscard]] std::string ShortDecimal(float value);

}  // namespace ok
