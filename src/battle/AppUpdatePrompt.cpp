// The update prompt, offered once per entry into the app and at most once per six hours of the
// session, measured on the steady clock so winding the device clock neither hides nor repeats it.
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "persistence/AppVersion.h"
#include "persistence/LatestAppVersionChecker.h"
#include "platform/SteadyClock.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok {

void Battle::ProcessAppUpdatePopup() {
    if (!showAppUpdatePanel()) return;
    if (!LatestAppVersionChecker::Get().IsNewerThan(AppVersion::CurrentVersion())) return;
    const double now = SteadyClock::Seconds();
    if (const std::optional<double>& last = lastUpdateAppPopupShown(); last && now - *last < AppUpdatePanelDelay) return;
    UIManager& ui = UIManager::Get();
    Popup* panel = ui.GetUpdateAppPanel();
    if (panel == nullptr || ui.IsPopupVisible()) return;
    showAppUpdatePanel() = false;
    lastUpdateAppPopupShown() = now;
    panel->Show();
}

}  // namespace ok
