/*
 * Holds the session's single secure clock and answers "now" from it once the server has been
 * heard. Both forms of Init end in a refresh, and the first clock stored stays: one passed in
 * later is destroyed unused.
 */
#include "time/SecureTimeProvider.h"

#include <utility>

#include "core/SessionSlot.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "time/LocalClockProvider.h"
#include "time/ServerTimeProvider.h"
#include "time/TimeUtils.h"

namespace ok {

namespace {
SessionSlot<SecureTime>& Holder() {
    static SessionSlot<SecureTime> slot;
    return slot;
}
}  // namespace

std::unique_ptr<SecureTime>& SecureTimeProvider::Slot() { return *Holder(); }

void SecureTimeProvider::Init(const HttpRequest& httpRequest) {
    // Tested before anything is built, so a repeated call does not make a second clock only to
    // drop it.
    if (Slot()) {
        RefreshAndLog(*Slot());
        return;
    }
    Init(std::make_unique<SecureTime>(std::make_shared<LocalClockProvider>(),
                                      std::make_shared<ServerTimeProvider>(httpRequest)));
}

void SecureTimeProvider::Init(std::unique_ptr<SecureTime> secureTime) {
    if (!Slot() && secureTime) Slot() = std::move(secureTime);
    if (Slot()) RefreshAndLog(*Slot());
}

SecureTime* SecureTimeProvider::Get() { return Holder().Find(); }

LocalTime SecureTimeProvider::Now() {
    const SecureTime* secureTime = Get();
    if (secureTime != nullptr && secureTime->HasServerTime()) return secureTime->GetCurrentTime();
    return LocalClock::Now();
}

void SecureTimeProvider::RefreshAndLog(SecureTime& secureTime) {
    // A plain reference is enough here: SecureTime drops an answer that comes after its own
    // destruction, and this callback with it.
    secureTime.Refresh([&secureTime](bool refreshed) {
        if (!refreshed) {
            Log::Warning("Couldn't refresh secure time.");
            return;
        }
        Log::Info("Secure time refreshed. Time is: " + TimeUtils::ToGeneralString(secureTime.GetCurrentTime()));
    });
}

}  // namespace ok
