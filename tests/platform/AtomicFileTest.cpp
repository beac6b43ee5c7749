/*
 * Checks the file helpers against a real temporary folder: whole-file reads, writes that replace a
 * file in one step, and the sweep that clears up after writers that died. A write goes through a
 * temporary file that is renamed over the target, so the error text tells which step failed, and a
 * name containing `.tmp<pid>-<number>` marks a write that has not finished. The sweep reads the
 * pid from such names to tell abandoned writes from running ones. Reads answer with an empty
 * optional on failure, which keeps an empty file apart from a missing one.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDataFolder.h"

namespace ok {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, ReadsWholeFilesAndRefusesWhatIsNotOne) {
    test::TempDataFolder folder;
    // The length is given because the text holds a NUL: built from the bare literal, the string
    // would stop after "a" and the test would miss a reader that cuts there.
    const std::string binary("a\0b\xff\n", 5);
    folder.Write("binary.bin", binary);
    folder.Write("empty.txt", "");
    folder.Write("big.txt", std::string(3u << 20, 'x'));
    fs::create_directories(folder.File("folder"));
    // Opening a pipe that has no writer normally blocks, so a reader that opened it like a plain
    // file would hang here instead of failing.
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
    // The longer text goes first on purpose: writing "second" over it in place, without
    // truncating, would leave "second and longer".
    ASSERT_TRUE(WriteFileAtomic(path, "first, and longer"));
    ASSERT_TRUE(WriteFileAtomic(path, "second"));
    EXPECT_EQ(ReadWholeFile(path), "second");

    std::string error;
    EXPECT_FALSE(WriteFileAtomic(folder.File("no/such/folder/doc.json"), "x", &error));
    EXPECT_NE(error.find("open "), std::string::npos) << error;
    // A folder already holds the target name, so the temporary file can be written but not renamed
    // over it. This reaches the last step of the write, where a leftover is most likely.
    fs::create_directories(folder.File("taken"));
    EXPECT_FALSE(WriteFileAtomic(folder.File("taken"), "x", &error));
    EXPECT_NE(error.find("rename "), std::string::npos) << error;

    // Counted after both failed writes, so a temporary file that the failed rename left behind
    // would make it three.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++entries;
    EXPECT_EQ(entries, 2) << "doc.json and the folder, no temporary files";
}

TEST(AtomicFileTest, TheSweepRemovesOnlyTheUnfinishedWritesOfGoneWriters) {
    test::TempDataFolder folder;
    // A pid that cannot be running: above the kernel's largest.
    const std::string gone = ".tmp4194305-";
    const std::string mine = ".tmp" + std::to_string(::getpid()) + "-";
    const fs::path outside = folder.File("outside");
    fs::create_directories(outside);
    folder.Write("outside/hard.tmp4194305-0", "{");
    // Three names match, hence the 3 expected below. The text before `.tmp` may itself contain
    // underscores and digits.
    for (const std::string& name : {"hard" + gone + "0", "world_0_soft" + gone + "17", "statsdata" + gone + "3"})
        folder.Write(name, "{\"half");
    const std::vector<std::string> kept = {
        "hard",                      // the document itself
        "hard" + mine + "0",         // a write of this very process, still under way
        "notes.tmp",                 // not our pattern
        "hard.tmp12x-0",             // nor this
        "hard.tmp4194305-",          // nor this
        "hard" + gone + "9.bak",     // nor this
    };
    for (const std::string& name : kept) folder.Write(name, "x");
    fs::create_directories(folder.File("dir" + gone + "1"));
    // The link's own name matches the pattern and its target is a real file that matches too, so
    // following the link or entering sub-folders would delete `outside/hard.tmp4194305-0`.
    fs::create_symlink(outside / ("hard" + gone + "0"), folder.File("link" + gone + "2"));

    EXPECT_EQ(SweepInterruptedWrites(folder.Path()), 3);
    for (const std::string& name : kept) EXPECT_TRUE(folder.Exists(name)) << name;
    EXPECT_TRUE(fs::is_directory(folder.File("dir" + gone + "1")));
    EXPECT_TRUE(fs::is_symlink(folder.File("link" + gone + "2"))) << "a link is never followed nor removed";
    EXPECT_TRUE(folder.Exists("outside/hard" + gone + "0")) << "sub-folders are not swept";
    EXPECT_EQ(SweepInterruptedWrites(folder.Path()), 0);
    // A path that leads to a file, or to nothing, counts as nothing swept and raises no error.
    EXPECT_EQ(SweepInterruptedWrites(folder.File("link" + gone + "2")), 0);
    EXPECT_EQ(SweepInterruptedWrites(folder.File("no-such-folder")), 0);
}

}  // namespace
}  // namespace ok
