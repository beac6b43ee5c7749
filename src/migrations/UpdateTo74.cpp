// Version 74 collects each login-streak reward on its own: the old streak keeps its day and last
// login, with nothing collected yet.
#include "migrations/Updaters.h"
#include "persistence/records/LoginStreakV1.h"

namespace ok {
namespace {

class UpdateTo74 final : public VersionStep<74> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        if (!ValidateVersion(PersistentDataManager::LoginStreakFileName, LoginStreakV1::Version)) return false;
        const auto old = Storage().Load<LoginStreakV1>(PersistentDataManager::LoginStreakFileName);
        if (!old) return true;
        LoginStreakV2 converted;
        converted.last_login_timestamp = old->last_login_timestamp;
        converted.day = old->day;
        Data().SaveLoginStreakData(converted);
        return true;
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo74(PersistentDataManager& data) { return std::make_unique<UpdateTo74>(data); }

}  // namespace ok
