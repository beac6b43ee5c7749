// The game's saves on the writer's thread: what the game reads back, what reaches the disk, and
// a failed write that is still logged.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "persistence/DiskPersistentData.h"
#include "persistence/DocumentWriter.h"
#include "platform/AtomicFile.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "support/TempDataFolder.h"

namespace ok {
namespace {

// Runs the store with the writer's thread active, so a save is first handed over and reaches the
// disk in a later round. The tests compare the two sides: the store's own reads, which must
// reflect the handover at once, and the raw files, which are looked at after FlushAll or Stop.
// Counters taken from the writer show how many rounds ran and how many documents were skipped as
// unchanged. The writer has to be started before the first save and stopped after the last, which
// SetUp and TearDown do around each test.
class DocumentWriterTest : public ::testing::Test {
protected:
    void SetUp() override { DocumentWriter::Start(); }
    void TearDown() override { DocumentWriter::Stop(); }

    // Declared before the store, so the temporary folder is in place when the store is built and
    // is still there when the store is destroyed.
    test::TempDataFolder folder;
    DiskPersistentData store;
};

TEST_F(DocumentWriterTest, TheGameReadsWhatItSavedAndTheDiskGetsTheLastBytes) {
    ASSERT_TRUE(store.Save("game", "one"));
    ASSERT_TRUE(store.Save("game", "two"));
    // No flush has been asked for yet, so the file may hold nothing, \"one\" or \"two\"; the read
    // has to give the latest save in every case.
    EXPECT_EQ(store.Load("game"), "two");
    EXPECT_TRUE(store.Exists("game"));
    DocumentWriter::FlushAll();
    EXPECT_EQ(folder.Read("game"), "two");
    EXPECT_EQ(store.Load("game"), "two");
}

TEST_F(DocumentWriterTest, ARemovalAfterASaveLeavesNoDocument) {
    folder.Write("hard", "old");
    ASSERT_TRUE(store.Save("hard", "new"));
    store.Remove("hard");
    // The old file may still be on disk at this point, so both answers have to come from the
    // removal that is waiting.
    EXPECT_FALSE(store.Exists("hard"));
    EXPECT_EQ(store.Load("hard"), std::nullopt);
    DocumentWriter::FlushAll();
    EXPECT_FALSE(folder.Exists("hard"));
    // And a save after the removal brings it back.
    ASSERT_TRUE(store.Save("hard", "again"));
    DocumentWriter::FlushAll();
    EXPECT_EQ(folder.Read("hard"), "again");
}

TEST_F(DocumentWriterTest, UnchangedDocumentsAreNotWrittenAgain) {
    ASSERT_TRUE(store.Save("worlds", "same"));
    DocumentWriter::FlushAll();
    // Taken after a flush, so that the first write is already counted and cannot slip into the
    // difference below.
    const auto before = DocumentWriter::Get()->GetStats();
    ASSERT_TRUE(store.Save("worlds", "same"));
    DocumentWriter::FlushAll();
    const auto after = DocumentWriter::Get()->GetStats();
    EXPECT_EQ(after.written, before.written);
    EXPECT_EQ(after.unchanged, before.unchanged + 1);
}

TEST_F(DocumentWriterTest, AFailedWriteIsLoggedAndTheOthersOfItsRoundStillLand) {
    LogCapture log;
    DiskPersistentData missing("gone");
    // Building the store made its folder; taking the folder away afterwards makes the later write
    // fail while the save itself is still accepted.
    std::filesystem::remove_all(folder.Path() / "gone");
    // True means here that the bytes were handed over, not that they are on disk. The failure
    // shows up later, in the log.
    ASSERT_TRUE(missing.Save("picture", "bytes"));
    ASSERT_TRUE(store.Save("drone", "flies"));
    DocumentWriter::FlushAll();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Error while saving to file: picture"));
    EXPECT_EQ(folder.Read("drone"), "flies");
    // Once the round has failed, the bytes handed over no longer answer a read either.
    EXPECT_EQ(missing.Load("picture"), std::nullopt);
}

TEST_F(DocumentWriterTest, TheDocumentsOfOneMomentLandInOneRound) {
    const long before = DocumentWriter::Get()->GetStats().rounds;
    {
        // Holds the writer back while it lives, so the saves of this block are not spread over
        // several rounds by the timing of the thread.
        const DocumentWriter::Moment moment;
        ASSERT_TRUE(store.Save("world_0_game_progress", "wave 7"));
        ASSERT_TRUE(store.Save("world_0_soft", "120"));
        ASSERT_TRUE(store.Save("fast_forward", "off"));
        // A flush inside the moment still writes (a quit in the middle of a save moment).
        DocumentWriter::FlushAll();
        EXPECT_EQ(folder.Read("fast_forward"), "off");
        ASSERT_TRUE(store.Save("statsdata", "kills"));
    }
    DocumentWriter::FlushAll();
    const auto stats = DocumentWriter::Get()->GetStats();
    // One round is the flush inside the moment with its three documents, the other carries
    // \"statsdata\", saved after that flush.
    EXPECT_EQ(stats.rounds - before, 2);
    EXPECT_EQ(folder.Read("statsdata"), "kills");
}

TEST_F(DocumentWriterTest, StoppingWritesEverythingHandedOver) {
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(store.Save("doc" + std::to_string(i), std::to_string(i)));
    // No flush comes first: Stop itself must write what is still waiting. TearDown calls Stop
    // again, so a second call has to be harmless.
    DocumentWriter::Stop();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(folder.Read("doc" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(DocumentWriter::Get(), nullptr);
}

// The reminders' list goes the same way: a cancel does not wait for the disk, a fresh read of the
// list before the round sees what was handed over, and an unchanged list is not written again.
TEST_F(DocumentWriterTest, TheRemindersListIsSavedByTheWriterToo) {
    LocalNotifications::Reset();
    LocalNotifications& reminders = LocalNotifications::Get();
    reminders.Initialize({"game_channel0", "Game", "Reminders"});
    LocalNotification comeBack;
    comeBack.title = "Your Cookies Are Waiting!";
    comeBack.delaySeconds = 3600;
    ASSERT_GT(reminders.Schedule(comeBack), 0);
    ASSERT_TRUE(DocumentWriter::Get()->Pending(folder.Path() / "notifications.json").has_value());
    LocalNotifications::Reset();
    ASSERT_EQ(LocalNotifications::Get().Scheduled().size(), 1u);
    DocumentWriter::FlushAll();
    EXPECT_EQ(nlohmann::json::parse(folder.Read("notifications.json"))["scheduled"][0]["title"], comeBack.title);

    LocalNotifications::Get().CancelAll();
    DocumentWriter::FlushAll();
    // The first cancel changes the list to an empty one and is flushed before the counts are
    // taken. The second hands over the same bytes, which adds one to the unchanged count.
    const auto before = DocumentWriter::Get()->GetStats();
    LocalNotifications::Get().CancelAll();
    DocumentWriter::FlushAll();
    EXPECT_EQ(DocumentWriter::Get()->GetStats().unchanged, before.unchanged + 1);
    EXPECT_TRUE(nlohmann::json::parse(folder.Read("notifications.json"))["scheduled"].empty());
    LocalNotifications::Reset();
}

TEST(AtomicWritesTest, ABatchWritesEachFileOrLeavesItsOldContent) {
    test::TempDataFolder folder;
    folder.Write("kept", "old");
    // The middle entry fails because its folder does not exist. It stands between two good ones to
    // show that a failure neither stops the entries after it nor undoes those before it.
    AtomicWrite writes[] = {{folder.File("a"), "A", false, {}},
                            {folder.Path() / "no-such-folder" / "b", "B", false, {}},
                            {folder.File("kept"), "new", false, {}}};
    WriteFilesAtomic(writes);
    EXPECT_TRUE(writes[0].written);
    EXPECT_FALSE(writes[1].written);
    EXPECT_NE(writes[1].error.find("open"), std::string::npos);
    EXPECT_TRUE(writes[2].written);
    EXPECT_EQ(folder.Read("a"), "A");
    EXPECT_EQ(folder.Read("kept"), "new");
    // Covers the failed entry as well: no temporary file may remain from any of the three.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }
}

}  // namespace
}  // namespace ok
