#pragma once
// The game session's secure clock: "now" for stored timestamps (away start, login, event
// expiry). Made by the session's first battle and kept across scene reloads, so travelling,
// prestige or a wave skip never drops the server's anchor nor asks the server again; entering the
// app again refreshes it.
#include <memory>

#include "config/HttpRequest.h"
#include "platform/ILocalTimeProvider.h"
#include "time/SecureTime.h"

namespace ok {

class SecureTimeProvider {
public:
    SecureTimeProvider() = delete;

    // First call of the session: makes the clock over the device clock and the time server and
    // refreshes it; later calls only refresh. Either way the outcome is logged.
    static void Init(const HttpRequest& httpRequest);
    // The same with a clock made by the caller (tests, tools); ignored when one exists already.
    static void Init(std::unique_ptr<SecureTime> secureTime);
    // The session's clock, nullptr before Init.
    static SecureTime* Get();
    // The secure time when the server has answered, else the device clock.
    static LocalTime Now();

private:
    static std::unique_ptr<SecureTime>& Slot();
    static void RefreshAndLog(SecureTime& secureTime);
};

}  // namespace ok
