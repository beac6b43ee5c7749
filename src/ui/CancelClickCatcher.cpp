/*
 * Builds a hidden, stretched, transparent button whose click is passed on as Clicked; whoever
 * creates it must activate it before it can take taps.
 */
#include "ui/CancelClickCatcher.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"

namespace ok {

void CancelClickCatcher::Awake() {
    if (wired_) return;
    wired_ = true;
    GameObject& o = GetGameObject();
    auto& rt = o.AddComponent<RectTransform>();
    rt.Stretch();
    auto& image = o.AddComponent<Image>();
    image.spriteId = "ui/Rect";
    image.color = Color::Clear();
    image.raycastTarget = true;
    o.AddComponent<Button>().OnClick.Add([this] { Clicked.Invoke(); });
}

CancelClickCatcher& CancelClickCatcher::Create(GameObject& parent, std::string name) {
    GameObject& o = parent.CreateChild(std::move(name));
    auto& catcher = o.AddComponent<CancelClickCatcher>();
    // Wired here, before the object is hidden; wired_ keeps a later Awake from adding the
    // components and the click handler twice.
    catcher.Awake();
    o.SetActive(false);
    return catcher;
}

}  // namespace ok
