/*
 * Keeps the one player that SetPlayer and Play share.
 */
#include "ui/UiSound.h"

#include "core/SessionValue.h"

namespace ok {

UiSound::Player& UiSound::PlayerRef() {
    static SessionValue<Player> value{};
    return *value;
}

}  // namespace ok
