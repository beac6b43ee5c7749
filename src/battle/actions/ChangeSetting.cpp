// Flip one of the player's switches (music, sounds, graphics, sixty frames a second).
#include "battle/actions/PlayerActions.h"
#include "ui/settings/SettingType.h"
#include "ui/settings/SettingsManager.h"

namespace ok {
namespace {

class ChangeSetting final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs& args) const override {
        const bool known = args.kind >= static_cast<int>(SettingType::MusicSetting) &&
                           args.kind <= static_cast<int>(SettingType::SixtyFPSSetting);
        return known ? kAllowed : Refuse(Refusal::UnknownSetting);
    }

    void Apply(const ActionArgs& args) override { SettingsManager::Get().ToggleSetting(static_cast<SettingType>(args.kind)); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeChangeSetting(Battle&) { return std::make_unique<ChangeSetting>(); }

}  // namespace ok
