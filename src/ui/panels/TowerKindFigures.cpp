/*
 * Builds the text that describes a tower kind at level 1 and, when a wave is given, sets its
 * damage per second against the health that wave brings. TowerKindFigures gathers the numbers from
 * TowerProps and WaveHealthPerSecond and passes the fractional ones through ShortDecimal.
 */
#include "ui/panels/TowerKindFigures.h"

#include <cmath>
#include <cstdio>

#include "core/NumberFormatter.h"
#include "enemies/EnemyProps.h"
#include "towers/TowerProps.h"
#include "waves/ISpawnSchedule.h"
#include "waves/Wave.h"

namespace ok {

namespace {
// Every kind is built at level 1 and upgraded from there.
constexpr int kBuiltLevel = 1;
}  // namespace

std::string ShortDecimal(float value) {
    if (!std::isfinite(value)) return "0";
    // From 100 up the value is rounded to a whole number. 99.96 still takes the path below, prints
    // as "100.0" and loses its ending to read "100".
    if (std::fabs(value) >= 100.0f) return NumberFormatter::Format(static_cast<uint64_t>(std::lround(std::fabs(value))));
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    std::string s(text);
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

float WaveHealthPerSecond(const Wave* wave) {
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones, before the division below.
    if (wave == nullptr || !(wave->Duration() > 0.0f)) return 0.0f;
    double health = 0.0;
    for (const EnemyAndTicker& group : wave->Schedules()) {
        if (group.schedule == nullptr) continue;
        // For example, 20 enemies of 50 health with a multiplier of 1.5 add 1500; over a 30 second
        // wave that is 50 health per second.
        health += static_cast<double>(EnemyProps::Health(group.type, group.level)) * group.healthMultiplier *
                  group.schedule->TotalEnemyCount();
    }
    return static_cast<float>(health / wave->Duration());
}

std::string TowerKindFigures(TowerType kind, const Wave* wave, int waveNumber) {
    const float reload = TowerProps::Reload(kind, kBuiltLevel);
    std::string figures = "Damage " + ShortDecimal(TowerProps::Damage(kind, kBuiltLevel)) + " \u00b7 Range " +
                          ShortDecimal(TowerProps::Range(kind)) + " \u00b7 " +
                          (reload > 0.0f ? ShortDecimal(1.0f / reload) : std::string("0")) + " shots/s";
    // A kind that reaches more than one enemy says so: its damage counts once per enemy hit.
    const int reach = TowerProps::HitLimit(kind);
    // Splash takes precedence over the plain hit limit, and a limit of 1 or less adds no number.
    if (TowerProps::Splash(kind, kBuiltLevel) > 0.0f) {
        figures += " \u00b7 splash" + (reach > 1 ? " up to " + std::to_string(reach) : std::string());
    } else if (reach > 1) {
        figures += " \u00b7 hits up to " + std::to_string(reach);
    }
    const float needed = WaveHealthPerSecond(wave);
    if (needed > 0.0f) {
        figures += "\n" + ShortDecimal(TowerProps::DPS(kind, kBuiltLevel)) + (reach > 1 ? " damage/s each against wave " : " damage/s against wave ") +
                   std::to_string(waveNumber) + "'s " + ShortDecimal(needed) + " health/s";
    }
    return figures;
}

}  // namespace ok
