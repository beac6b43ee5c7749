/*
 * Holds one reward's last claim as an optional record: Load fills it, SetClaimTime changes it in
 * memory, and the change reaches the document only through Save.
 */
#include "time/timers/EventTimerStorageBase.h"

#include <utility>

#include "time/TimeUtils.h"

namespace ok {

EventTimerStorageBase::EventTimerStorageBase(std::string_view dataId, LocalStorage localStorage)
    : localStorage_(std::move(localStorage)), dataId_(dataId) {}

void EventTimerStorageBase::Load() { data_ = localStorage_.Load<Data>(dataId_); }

void EventTimerStorageBase::Save() {
    if (data_) localStorage_.Save(dataId_, *data_);
}

void EventTimerStorageBase::SetClaimTime(const LocalTime& time) {
    if (!data_) data_ = Data{};
    data_->smallLootBoxClaimTimestamp = TimeUtils::ToTimestamp(time);
    // Stored separately because GetClaimTime rebuilds the time from the timestamp alone, which
    // does not tell the zone of the claim.
    data_->smallLootBoxClaimUtcOffset = time.utcOffsetSeconds;
}

std::optional<LocalTime> EventTimerStorageBase::GetClaimTime() const {
    if (!data_) return std::nullopt;
    return TimeUtils::ToLocalDateTime(data_->smallLootBoxClaimTimestamp);
}

std::optional<std::int32_t> EventTimerStorageBase::GetClaimUtcOffset() const {
    if (!data_) return std::nullopt;
    return data_->smallLootBoxClaimUtcOffset;
}

}  // namespace ok
