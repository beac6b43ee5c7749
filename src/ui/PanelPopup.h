#pragma once
// A panel of the registry whose behaviour is only its popup policy (title, text, a close
// button): the panels whose content comes from their own subsystems start as this. The policy
// of each panel name is fixed here, so the registry answers the pause, modal and dismiss
// questions the same whichever class ends up carrying the panel.
#include <string_view>

#include "ui/Popup.h"

namespace ok {

struct PopupPolicy {
    bool dismissable = true;
    bool dismissesLast = false;
    bool pausesGame = true;
    bool blurs = true;

    // The policy of the registry panel with that object name (defaults for unknown names).
    static PopupPolicy For(std::string_view panelName);
};

class PanelPopup : public Popup {
public:
    PanelPopup() = default;
    explicit PanelPopup(PopupPolicy policy) : policy_(policy) {}

    void SetPolicy(PopupPolicy policy) { policy_ = policy; }
    [[nodiscard]] const PopupPolicy& Policy() const { return policy_; }

    [[nodiscard]] bool IsDismissable() const override { return policy_.dismissable; }
    [[nodiscard]] bool DismissesLast() const override { return policy_.dismissesLast; }
    [[nodiscard]] bool ShouldPauseGame() const override { return policy_.pausesGame; }
    [[nodiscard]] bool ShouldBlurBackground() const override { return policy_.blurs; }

    // Wires the "CloseButton" child, when there is one, to a hide with sound.
    void Awake() override;
    void UiEvent_CloseButtonPressed();

private:
    PopupPolicy policy_;
    bool wired_ = false;
};

}  // namespace ok
