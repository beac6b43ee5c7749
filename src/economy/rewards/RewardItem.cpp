/*
 * Builds wave rewards, fixing the manual-claim flag from the type at construction; a copy moved to
 * another wave keeps everything else, flag included.
 */
#include "economy/rewards/RewardItem.h"

namespace ok {

RewardItem::RewardItem(ItemType type, int subType, int waveIndex, uint64_t amount)
    : itemType_(type), subType_(subType), waveIndex_(waveIndex), amount_(amount), manualClaim_(IsManualClaimType(type)) {}

RewardItem RewardItem::CloneUpdatedWaveIndex(int waveIndex) const {
    RewardItem copy = *this;
    copy.waveIndex_ = waveIndex;
    return copy;
}

}  // namespace ok
