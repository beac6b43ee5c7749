#pragma once
// The saved last claim of one once-a-day reward, in its own document. Loaded once when the
// battle is set up and handed to the reward's timer; nothing is written before the first claim.
#include <optional>
#include <string_view>

#include "persistence/LocalStorage.h"
#include "persistence/records/EventTimerDataV1.h"
#include "platform/ILocalTimeProvider.h"

namespace ok {

class EventTimerStorageBase {
public:
    using Data = EventTimerDataV1;
    static constexpr int Version = Data::Version;

    EventTimerStorageBase(std::string_view dataId, LocalStorage localStorage);
    virtual ~EventTimerStorageBase() = default;

    void Load();
    // Nothing without a record.
    void Save();

    // Records a claim at `time`, keeping the zone offset it was claimed in.
    void SetClaimTime(const LocalTime& time);
    // The last claim in the device's zone now, or nothing before the first claim.
    std::optional<LocalTime> GetClaimTime() const;
    // The zone offset of the last claim, when its document has one.
    std::optional<std::int32_t> GetClaimUtcOffset() const;

    std::string_view Id() const { return dataId_; }
    const std::optional<Data>& Record() const { return data_; }

protected:
    EventTimerStorageBase(const EventTimerStorageBase&) = delete;
    EventTimerStorageBase& operator=(const EventTimerStorageBase&) = delete;

private:
    LocalStorage localStorage_;
    std::optional<Data> data_;
    std::string_view dataId_;
};

}  // namespace ok
