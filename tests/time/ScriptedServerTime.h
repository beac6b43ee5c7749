#pragma once
// A time server the test answers by hand: requests wait until Answer() is called, oldest first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "time/IServerTimeProvider.h"

namespace ok::test {

class ScriptedServerTime final : public IServerTimeProvider {
public:
    void GetTime(Callback callback) override {
        if (!callback) return;
        ++requests;
        pending.push_back(std::move(callback));
    }
    // Answers the oldest waiting request with a server timestamp, or with no time at all.
    void Answer(std::optional<std::int64_t> utcSeconds) {
        if (pending.empty()) return;
        Callback callback = std::move(pending.front());
        pending.pop_front();
        if (utcSeconds) {
            callback(LocalTime{*utcSeconds * 1'000'000, 0});
        } else {
            callback(std::nullopt);
        }
    }

    int requests = 0;
    std::deque<Callback> pending;
};

}  // namespace ok::test
