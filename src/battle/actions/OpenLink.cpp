// Open one of the maker's pages from the settings (value: 0 the community, 1 the privacy policy,
// 2 the terms) in the system browser; headless, the address is only logged.
#include "battle/actions/PlayerActions.h"
#include "platform/UrlOpener.h"
#include "ui/settings/SettingsPanel.h"

namespace ok {
namespace {

class OpenLink final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs& args) const override {
        return args.value >= 0 && args.value < kSettingsLinkCount ? kAllowed : Refuse(Refusal::UnknownLink);
    }

    void Apply(const ActionArgs& args) override { UrlOpener::Open(SettingsPanel::LinkUrl(static_cast<SettingsLink>(args.value))); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeOpenLink(Battle&) { return std::make_unique<OpenLink>(); }

}  // namespace ok
