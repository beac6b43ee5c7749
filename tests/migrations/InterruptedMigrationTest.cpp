// A start cut short in the middle of the chain (the app killed, the battery gone) and a save the
// disk refuses: the next start goes on after the last finished step, and the card-upgrade refund
// is never paid twice.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MigrationTest.h"
#include "migrations/AppDataMigration.h"
#include "persistence/AppVersion.h"
#include "persistence/DiskPersistentData.h"

namespace ok::test {
namespace {

// The process ending at a chosen save.
struct Killed {};

// The data folder, with a look at every save before and after it reaches the disk.
class WatchedData final : public IPersistentData {
public:
    enum class When { Before, After };
    using Watch = std::function<bool(std::string_view id, std::string_view text, When when)>;  // false: refuse

    explicit WatchedData(Watch watch) : watch_(std::move(watch)) {}

    bool Save(std::string_view id, std::string_view text) override {
        if (!watch_(id, text, When::Before)) return false;
        const bool saved = disk_.Save(id, text);
        watch_(id, text, When::After);
        return saved;
    }
    std::optional<std::string> Load(std::string_view id) override { return disk_.Load(id); }
    void Remove(std::string_view id) override { disk_.Remove(id); }
    bool Exists(std::string_view id) override { return disk_.Exists(id); }

private:
    DiskPersistentData disk_;
    Watch watch_;
};

bool IsVersion(std::string_view id, std::string_view text, int version) {
    return id == "app_version" && text.find("\"app_version\": " + std::to_string(version)) != std::string_view::npos;
}

class InterruptedMigrationTest : public MigrationTest {
protected:
    // Runs the start over the watched folder; true when the watch ended the process.
    bool StartKilledAt(const WatchedData::Watch& watch) {
        PersistentDataManager data(std::make_shared<WatchedData>(watch));
        try {
            AppDataMigration::Run(data);
        } catch (const Killed&) {
            return true;
        }
        return false;
    }

    void StartNormally() {
        Fresh();
        log.Clear();
        AppDataMigration::Run(PersistentDataManager::Get());
    }

    std::uint64_t Hard() { return PersistentDataManager::Get().LoadHard(); }
};

TEST_F(InterruptedMigrationTest, AStartKilledAfterAStepGoesOnAfterItNextTime) {
    CopyDevice("device_v30");
    ASSERT_TRUE(StartKilledAt([](std::string_view id, std::string_view text, WatchedData::When when) {
        if (when == WatchedData::When::After && IsVersion(id, text, 77)) throw Killed{};
        return true;
    }));

    StartNormally();
    EXPECT_EQ(StepsRun(), (std::vector<int>{89}));
    EXPECT_FALSE(log.Contains("Couldn't update app data."));
    EXPECT_EQ(Hard(), 50u + 36u);
    EXPECT_EQ(Preferences::Get().GetInt("RefundedHardCurrency"), 36);
}

TEST_F(InterruptedMigrationTest, TheRefundIsPaidAtMostOnceWhereverTheStartIsCutShort) {
    const struct {
        const char* where;
        WatchedData::Watch watch;
        std::uint64_t hard;   // after the next start
        int announced;        // the refund the next start announces
    } cases[] = {
        {"just before the rainbow cookies are written",
         [](std::string_view id, std::string_view, WatchedData::When when) {
             if (when == WatchedData::When::Before && id == "hard") throw Killed{};
             return true;
         },
         50, 0},
        {"just after the rainbow cookies are written",
         [](std::string_view id, std::string_view, WatchedData::When when) {
             if (when == WatchedData::When::After && id == "hard") throw Killed{};
             return true;
         },
         86, 0},
        {"just after the current version is written",
         [](std::string_view id, std::string_view text, WatchedData::When when) {
             if (when == WatchedData::When::After && IsVersion(id, text, AppVersion::CurrentVersion())) throw Killed{};
             return true;
         },
         86, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Fresh();
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        CopyDevice("device_v30");
        ASSERT_TRUE(StartKilledAt(c.watch));

        StartNormally();
        EXPECT_FALSE(log.Contains("Updating app data to app version 89"));
        EXPECT_EQ(Hard(), c.hard);
        EXPECT_EQ(Preferences::Get().GetInt("RefundedHardCurrency"), c.announced);
        EXPECT_EQ(PersistentDataManager::Get().LoadLastRunAppVersion(), AppVersion::CurrentVersion());
    }
}

TEST_F(InterruptedMigrationTest, ARefusedSaveOfTheRefundFailsTheUpdateAndAnnouncesNothing) {
    CopyDevice("device_v30");
    ASSERT_FALSE(StartKilledAt([](std::string_view id, std::string_view, WatchedData::When) { return id != "hard"; }));

    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't update app data."));
    Fresh();
    EXPECT_EQ(Hard(), 50u);
    EXPECT_FALSE(Preferences::Get().HasKey("RefundedHardCurrency"));
}

}  // namespace
}  // namespace ok::test
