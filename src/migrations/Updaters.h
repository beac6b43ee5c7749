#pragma once
// The steps of the app-data migration, each named after the app version that changed a layout.
// One file each.
#include <memory>
#include <string_view>

#include "migrations/AppVersionUpdater.h"

namespace ok {

// An intermediate layout: fast forward kept per world between versions 54 and 69. Nothing but
// the migration reads it; the documents stay on disk afterwards.
inline constexpr std::string_view PerWorldFastForwardFileName = "world_{0}_fast_forward";

std::unique_ptr<AppVersionUpdater> MakeUpdateTo27(PersistentDataManager& data);
std::unique_ptr<AppVersionUpdater> MakeUpdateTo34(PersistentDataManager& data);
std::unique_ptr<AppVersionUpdater> MakeUpdateTo38(PersistentDataManager& data);
std::unique_ptr<AppVersionUpdater> MakeUpdateTo54(PersistentDataManager& data);
std::unique_ptr<AppVersionUpdater> MakeUpdateTo67(PersistentDataManager& data);
std::unique_ptr<AppVersionUpdater> MakeUpdateTo69(PersistentDataManager& data);
std::unique_ptr<AppVersionUpdater> MakeUpdateTo74(PersistentDataManager& data);
std::unique_ptr<AppVersionUpdater> MakeUpdateTo77(PersistentDataManager& data);
std::unique_ptr<AppVersionUpdater> MakeUpdateTo89(PersistentDataManager& data);

}  // namespace ok
