/*
 * Holds the two tutorial callbacks; callers assign through the returned references, and Reset
 * empties both.
 */
#include "ui/UiTutorial.h"

#include "core/SessionValue.h"

namespace ok {

std::function<bool()>& UiTutorial::isForcingFirstBuy() {
    static SessionValue<std::function<bool()>> value{};
    return *value;
}

std::function<void()>& UiTutorial::onForcedBuyDone() {
    static SessionValue<std::function<void()>> value{};
    return *value;
}

}  // namespace ok
