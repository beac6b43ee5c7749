#pragma once
// A fresh data folder, a log capture and fresh storage singletons for every test, plus printing of
// saved records as their JSON so a failed comparison shows what differs.
#include <gtest/gtest.h>

#include <ostream>

#include "persistence/Cache.h"
#include "persistence/PersistentDataManager.h"
#include "persistence/RecordJson.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/TempDataFolder.h"

namespace ok {

// Found by gtest through ADL for every record declared with OK_SAVED_RECORD.
template <SavedRecord T>
void PrintTo(const T& record, std::ostream* os) {
    *os << RecordJson::ToJson(record).dump();
}

namespace test {

class PersistenceTest : public ::testing::Test {
protected:
    PersistenceTest() { ResetSingletons(); }
    ~PersistenceTest() override { ResetSingletons(); }

    static void ResetSingletons() {
        PersistentDataManager::Reset();
        Cache::Reset();
        Preferences::Reset();
    }

    TempDataFolder folder;
    LogCapture log;
};

}  // namespace test
}  // namespace ok
