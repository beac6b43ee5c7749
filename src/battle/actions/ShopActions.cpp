/*
 * Gives the shop's actions one shared gate, testing battle, then open panel, then animation, so
 * the first obstacle found is the reason returned.
 */
#include "battle/actions/ShopActions.h"

#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok {

ActionCheck ShopOpenCheck(const Battle& battle) {
    if (!battle.Initialized()) return Refuse(Refusal::NoBattle);
    const Popup* shop = UIManager::Get().GetShopPanel();
    if (shop == nullptr || !shop->IsOpen()) return Refuse(Refusal::PanelClosed);
    if (UIManager::Get().IsPopupAnimating()) return Refuse(Refusal::PanelMoving);
    return kAllowed;
}

}  // namespace ok
