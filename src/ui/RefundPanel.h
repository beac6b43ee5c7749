#pragma once
// The popup that tells the player the rainbow cookies they had paid for card upgrades came back
// (the app-data migration credits them and leaves the amount in the "RefundedHardCurrency"
// preference). Opening it writes the amount into its "Body" text and clears the preference, so it
// is told once; its "OkButton" and "CloseButton" hide it.
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/PanelPopup.h"

namespace ok {

class Text;

class RefundPanel : public PanelPopup {
public:
    static constexpr std::string_view RefundedKey = "RefundedHardCurrency";
    // The battle offers the popup no sooner than this after the app was entered.
    static constexpr double SecondsAfterResume = 5.0;

    RefundPanel();

    void Awake() override;
    void UiEvent_OkButton();

    // The amount waiting to be announced; 0 when there is none.
    [[nodiscard]] static int PendingRefund();
    [[nodiscard]] static std::string Description(std::uint64_t total);
    [[nodiscard]] Text* DescriptionText() const { return description_; }

private:
    void Announce();

    Text* description_ = nullptr;
    bool wiredRefund_ = false;
};

}  // namespace ok
