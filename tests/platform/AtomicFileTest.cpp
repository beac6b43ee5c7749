#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/TempDataFolder.h"

namespace ok {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, ReadsWholeFilesAndRefusesWhatIsNotOne) {
    test::TempDataFolder folder;
    const std::string binary("a\0b\xff\n", 5);
    folder.Write("binary.bin", binary);
    folder.Write("empty.txt", "");
    folder.Write("big.txt", std::string(3u << 20, 'x'));
    fs::create_directories(folder.File("folder"));
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);

    EXPECT_EQ(ReadWholeFile(folder.File("binary.bin")), binary);
    EXPECT_EQ(ReadWholeFile(folder.File("empty.txt")), "");
    EXPECT_EQ(ReadWholeFile(folder.File("big.txt"))->size(), 3u << 20);
    EXPECT_FALSE(ReadWholeFile(folder.File("missing.txt")));
    EXPECT_FALSE(ReadWholeFile(folder.File("folder")));
    EXPECT_FALSE(ReadWholeFile(folder.File("pipe"))) << "a pipe is refused, not waited on";
}

TEST(AtomicFileTest, AWriteReplacesTheWholeFileAndLeavesNothingBehind) {
    test::TempDataFolder folder;
    const fs::path path = folder.File("doc.json");
    ASSERT_TRUE(WriteFileAtomic(path, "first, and longer"));
    ASSERT_TRUE(WriteFileAtomic(path, "second"));
    EXPECT_EQ(ReadWholeFile(path), "second");

    std::string error;
    EXPECT_FALSE(WriteFileAtomic(folder.File("no/such/folder/doc.json"), "x", &error));
    EXPECT_NE(error.find("open "), std::string::npos) << error;
    fs::create_directories(folder.File("taken"));
    EXPECT_FALSE(WriteFileAtomic(folder.File("taken"), "x", &error));
    EXPECT_NE(error.find("rename "), std::string::npos) << error;

    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 2) << "doc.json and the folder, no temporary files";
}

}  // namespace
}  // namespace ok
