// The document store: files by id, the JSON text, what survives a failed write or read.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "persistence/DiskPersistentData.h"
#include "persistence/LocalStorage.h"
#include "persistence/records/HardCurrencyV1.h"
#include "persistence/records/LoginStreakV2.h"
#include "persistence/records/WorldDataV1.h"
#include "PersistenceTest.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;

// Caps the size of files this process may write while it lives (root ignores permissions, not this).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, and the store can report it.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Lowers the soft limit alone. The hard limit stays, so the destructor can raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler returns, so a low limit never meets the
    // default action that would end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limit a second time, possibly while the first object is still meant
    // to hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Gives each test a JSON store on top of a disk store that it can also reach directly, so a
// document can be checked as a record, as raw text and as a file. The disk store is declared first
// because the JSON store is built from it.
class LocalStorageTest : public PersistenceTest {
protected:
    std::shared_ptr<DiskPersistentData> disk = std::make_shared<DiskPersistentData>();
    LocalStorage storage{disk};

    // A list of one world in which the name alone varies; the other values just fill the record.
    WorldDataV1 WorldNamed(const std::string& name) {
        WorldDataV1 data;
        data.worlds.push_back({name, true, "ByDefault", 4, 2});
        return data;
    }
};

TEST_F(LocalStorageTest, NeverSavedIdLoadsAsNoneAndLogsNothing) {
    EXPECT_FALSE(storage.Load<HardCurrencyV1>("hard").has_value());
    EXPECT_FALSE(disk->Exists("hard"));
    // A document that was never saved is a normal state on a first start, so it must not look like
    // a read error in the log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalStorageTest, DocumentIsOneFileNamedByIdInDeclarationOrder) {
    LoginStreakV2 streak;
    streak.last_login_timestamp = 1700000000;
    streak.day = 8;
    streak.collectedDaySevenIndex2 = true;
    ASSERT_TRUE(storage.Save("login_streak", streak));

    EXPECT_EQ(disk->GetFullPath("login_streak"), folder.File("login_streak"));
    // Compares the whole text, so the order of the keys, the indent of two spaces and the line end
    // after the last brace are all part of the format. Fields left at their defaults are written
    // too.
    EXPECT_EQ(folder.Read("login_streak"),
              "{\n"
              "  \"version\": 2,\n"
              "  \"last_login_timestamp\": 1700000000,\n"
              "  \"day\": 8,\n"
              "  \"collected_today\": false,\n"
              "  \"collectedDaySevenIndex0\": false,\n"
              "  \"collectedDaySevenIndex1\": false,\n"
              "  \"collectedDaySevenIndex2\": true,\n"
              "  \"collectedDaySevenIndex3\": false\n"
              "}\n");
    EXPECT_EQ(storage.Load<LoginStreakV2>("login_streak"), streak);
}

TEST_F(LocalStorageTest, CharactersOutsideAsciiAreStoredAsOneQuestionMarkEach) {
    struct Case {
        std::string written;
        std::string readBack;
    };
    const Case cases[] = {
        {"World1", "World1"},
        {"W\xC3\xB6rld", "W?rld"},                   // two-byte letter
        {"\xE5\x8E\xA8\xE6\x88\xBF", "??"},          // two three-byte characters
        {"cake \xF0\x9F\x8E\x82!", "cake ?!"},        // four-byte emoji
        {"bad \xFF\xFE bytes", "bad ?? bytes"},      // not UTF-8 at all
        {"cut \xC3", "cut ?"},                        // sequence cut short at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readBack);
        ASSERT_TRUE(storage.Save("worlds", WorldNamed(c.written)));
        std::string text = folder.Read("worlds");
        // The cast matters: where char is signed, a byte such as 0xC3 is negative and would pass
        // the comparison. The check is on the file, which shows that the marks are put in when
        // saving, not when loading.
        for (char ch : text) ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << text;
        auto loaded = storage.Load<WorldDataV1>("worlds");
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->worlds.at(0).world_type, c.readBack);
    }
}

TEST_F(LocalStorageTest, HandEditedNonAsciiTextReadsAsQuestionMarksAndSavesBackUnchanged) {
    // The first literal is split after \\xBC because a hex escape takes every hex digit that
    // follows, and the \"c\" of \"che\" is one.
    const std::string cases[] = {
        "\xEF\xBB\xBF{\"worlds\": [{\"world_type\": \"K\xC3\xBC" "che\"}]}",  // raw UTF-8
        R"({"worlds": [{"world_type": "K\u00fcche"}]})",                          // an escape
        R"({"worlds": [{"world_type": "K\ud83c\udf82che"}]})",                   // an escaped pair
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        folder.Write("worlds", text);
        auto loaded = storage.Load<WorldDataV1>("worlds");
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->worlds.at(0).world_type, "K?che");
        // The loaded name is plain ASCII by now, so saving it has nothing more to replace.
        ASSERT_TRUE(storage.Save("worlds", *loaded));
        EXPECT_EQ(storage.Load<WorldDataV1>("worlds"), loaded);
    }
}

TEST_F(LocalStorageTest, SingleOpeningBraceLoadsAsNoneWithTheDeserializeError) {
    folder.Write("hard", "{");
    EXPECT_FALSE(storage.Load<HardCurrencyV1>("hard").has_value());
    // The empty result alone does not tell a broken document from one that was never saved; this
    // line in the log does.
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't deserialize data for id hard."));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The broken file waits for the next save to replace it.
    EXPECT_EQ(folder.Read("hard"), "{");
    HardCurrencyV1 hard;
    hard.hard = 7;
    ASSERT_TRUE(storage.Save("hard", hard));
    EXPECT_EQ(storage.Load<HardCurrencyV1>("hard"), hard);
}

TEST_F(LocalStorageTest, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
    folder.Write("login_streak", R"({"day": 3, "collected_today": true, "favourite_cookie": "oat", "extra": {"a": [1]}})");
    auto loaded = storage.Load<LoginStreakV2>("login_streak");
    ASSERT_TRUE(loaded.has_value());
    // Starts from the defaults and sets the two known keys of the text, so the comparison also
    // covers each key the text leaves out. The unknown keys, one of them a nested object, must
    // change nothing and log nothing.
    LoginStreakV2 expected;
    expected.day = 3;
    expected.collected_today = true;
    EXPECT_EQ(*loaded, expected);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalStorageTest, RemoveDeletesAndIsSilentForMissingDocuments) {
    ASSERT_TRUE(storage.Save("hard", HardCurrencyV1{}));
    storage.Remove("hard");
    EXPECT_FALSE(folder.Exists("hard"));
    storage.Remove("hard");
    storage.Remove("never_there");
    EXPECT_TRUE(log.Lines().empty());
}

// A save moment writes several documents of which most have not changed; those are not written
// again, unless the file on disk no longer holds them.
TEST_F(LocalStorageTest, UnchangedDocumentIsNotRewrittenUnlessTheFileWasTouched) {
    HardCurrencyV1 hard;
    hard.hard = 42;
    ASSERT_TRUE(storage.Save("hard", hard));
    struct stat before {};
    // The inode tells whether the file was written: a save puts a new file in place of the old
    // one, so the number changes even where the bytes would be equal.
    ASSERT_EQ(::stat(folder.File("hard").c_str(), &before), 0);
    ASSERT_TRUE(storage.Save("hard", hard));
    struct stat after {};
    ASSERT_EQ(::stat(folder.File("hard").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same bytes were written again";

    hard.hard = 43;
    ASSERT_TRUE(storage.Save("hard", hard));
    ASSERT_EQ(::stat(folder.File("hard").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "a changed document must be written";

    // Edited by hand in place (same length), then removed: each time the next save restores it.
    const std::string saved = folder.Read("hard");
    std::string edited = saved;
    // Turns 43 into 93. The length stays the same, so a check of the file's size alone would take
    // the document for unchanged and leave the edit in place.
    edited[edited.find("43")] = '9';
    folder.Write("hard", edited);
    ASSERT_TRUE(storage.Save("hard", hard));
    EXPECT_EQ(folder.Read("hard"), saved);
    // With the file gone, remembering the last saved bytes is not enough to skip the write; the
    // store has to notice that nothing is there.
    fs::remove(folder.File("hard"));
    ASSERT_TRUE(storage.Save("hard", hard));
    EXPECT_EQ(storage.Load<HardCurrencyV1>("hard"), hard);
}

TEST_F(LocalStorageTest, FailedWriteIsLoggedAndKeepsTheEarlierDocument) {
    HardCurrencyV1 hard;
    hard.hard = 42;
    ASSERT_TRUE(storage.Save("hard", hard));
    {
        // A disk that fills up after a few bytes: the new text cannot be written whole.
        FileSizeLimit limit(16);
        HardCurrencyV1 richer;
        richer.hard = 1'000'000;
        EXPECT_FALSE(storage.Save("hard", richer));
    }
    // Checked outside the block, so the limit no longer applies to anything the test does from
    // here on.
    EXPECT_TRUE(log.Has(LogLevel::Error, "Error while saving to file: hard"));
    EXPECT_EQ(storage.Load<HardCurrencyV1>("hard"), hard);
    // Nothing half-written is left beside it.
    for (const auto& entry : fs::directory_iterator(folder.Path())) EXPECT_EQ(entry.path().filename(), "hard");
}

TEST_F(LocalStorageTest, UnreadableDocumentIsLoggedAsReadError) {
    // A folder in the document's place cannot be read as a file, even by root, for whom taking
    // away the read permission would change nothing.
    fs::create_directories(folder.File("drone"));
    EXPECT_FALSE(disk->Load("drone").has_value());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Error while reading from file: drone"));
}

TEST_F(LocalStorageTest, IdsThatWouldLeaveTheFolderAreRefused) {
    // Carries the name of the temporary folder, so the file it looks for belongs to this run.
    const fs::path outside = folder.Path().parent_path() / ("escape-" + folder.Path().filename().string());
    // Climbing out, an absolute path and an empty id are refused, and so is \"a/../b\", although
    // it would end up inside the folder: any \"..\" step is enough.
    for (std::string id : {std::string("../") + outside.filename().string(), outside.string(), std::string("a/../b"),
                           std::string("")}) {
        SCOPED_TRACE(id);
        // Clearing first makes each id produce its own error instead of passing on the one before.
        log.Clear();
        EXPECT_FALSE(disk->Save(id, "{}"));
        EXPECT_TRUE(log.Has(LogLevel::Error, "Error while saving to file: " + id));
        EXPECT_FALSE(disk->Exists(id));
        EXPECT_FALSE(disk->Load(id).has_value());
    }
    // A refusal that is logged is not enough; this makes sure that no file was made outside
    // either.
    EXPECT_FALSE(fs::exists(outside));
}

TEST_F(LocalStorageTest, SubFolderIsCreatedAndHoldsItsDocuments) {
    DiskPersistentData sub("cache/images");
    // Building the store creates both levels of the path, before anything is saved.
    EXPECT_TRUE(fs::is_directory(folder.File("cache/images")));
    ASSERT_TRUE(sub.Save("picture", "PNG bytes"));
    EXPECT_EQ(folder.Read("cache/images/picture"), "PNG bytes");
    EXPECT_EQ(sub.Load("picture"), "PNG bytes");
    // The same id in the parent folder is a different document; a store does not search its
    // sub-folders.
    EXPECT_FALSE(disk->Exists("picture"));
}

TEST_F(LocalStorageTest, SubFolderThatCannotBeMadeIsLoggedAndLaterSavesFail) {
    // A plain file takes the name of the first folder, so the path below it cannot be created.
    folder.Write("blocked", "a file, not a folder");
    DiskPersistentData sub("blocked/images");
    // Building the store reports the problem once and still yields an object that can be used; the
    // save below then fails in the normal way, with its own error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(sub.Save("picture", "bytes"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Error while saving to file: picture"));
}

}  // namespace
}  // namespace ok::test
