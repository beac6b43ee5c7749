#pragma once
// A message with a title, a body and a picture; its OK button closes it.
#include <string_view>

#include "ui/PanelPopup.h"

namespace ok {

class Text;

class InfoPopup : public PanelPopup {
public:
    void Awake() override;
    void SetData(std::string_view title, std::string_view text);
    void UIEvent_OkButton();

    [[nodiscard]] Text* TitleText() const { return title_; }
    [[nodiscard]] Text* BodyText() const { return body_; }

private:
    Text* title_ = nullptr;
    Text* body_ = nullptr;
    bool wired_ = false;
};

}  // namespace ok
