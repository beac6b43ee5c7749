#include "ui/UiSound.h"

#include "app/GameSession.h"

namespace ok {

UiSound::Player& UiSound::PlayerRef() { return GameSession::Current().hooks.uiSoundPlayer; }

}  // namespace ok
