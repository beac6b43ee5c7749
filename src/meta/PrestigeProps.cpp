#include "meta/PrestigeProps.h"

#include <cmath>

#include "cards/CardsManager.h"
#include "core/SaturatingMath.h"
#include "meta/WorldSetup.h"

namespace ok {

int PrestigeProps::GetCupcakeReward(int waveIndex) {
    const float shortorder = CardsManager::Get().GetWorldMod(WorldSetup::World(), WorldPropertyType::Shortorder);
    // Card values are stored as floats (1.1 is 1.10000002): the relative nudge keeps
    // ceil(1.1 × 30) at 33 instead of 34.
    constexpr double kNudge = 1.0 - 1e-6;
    const double exact = static_cast<double>(shortorder) * (static_cast<double>(waveIndex) + 1.0);
    const double reward = std::ceil(exact * kNudge);
    return SaturatingToI32(reward);
}

}  // namespace ok
