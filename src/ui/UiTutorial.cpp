#include "ui/UiTutorial.h"

#include "app/GameSession.h"

namespace ok {

std::function<bool()>& UiTutorial::isForcingFirstBuy() { return GameSession::Current().hooks.isForcingFirstBuy; }

std::function<void()>& UiTutorial::onForcedBuyDone() { return GameSession::Current().hooks.onForcedBuyDone; }

}  // namespace ok
