#pragma once
// "Update available": its button opens the app's store page; either button closes it.
#include "ui/PanelPopup.h"

namespace ok {

class GameObject;

class UpdateAppPanel : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "UpdateAppPanel";
    static void Build(GameObject& panel);

    UpdateAppPanel();
    void Awake() override;
    void UiEvent_UpdateButton();

private:
    bool wiredUpdate_ = false;
};

// The app's store listing in the browser (only logged where there is no window).
void OpenStorePage();

}  // namespace ok
