// The picture cache: hashed names under "cache/images".
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>

#include "PersistenceTest.h"
#include "persistence/Cache.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;

// Follows a picture address to its bytes and back: the address is hashed to a Base64 text, that
// text gives a file name, and the file is written and read under the data folder. The fixture
// searches for addresses whose hash has the wanted shape, so the plain name and the name with a
// slash are both tested with real hashes.
class CacheTest : public PersistenceTest {
protected:
    // An event-picture address whose hash does, or does not, hold a "/".
    static std::string AddressWhoseHash(bool withSlash) {
        for (int i = 0;; ++i) {
            std::string address = "http://127.0.0.1:8765/okp/event_picture_" + std::to_string(i) + ".png";
            // The loop needs no bound: both kinds of hash are common, so either search ends after
            // a few addresses.
            if ((Cache::GetStableHash(address).find('/') != std::string::npos) == withSlash) return address;
        }
    }

    static std::size_t FilesUnder(const fs::path& root) {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) ++count;
        return count;
    }
};

TEST_F(CacheTest, StableHashIsBase64OfMd5WithPadding) {
    EXPECT_EQ(Cache::GetStableHash(""), "1B2M2Y8AsgTpgAmY7PhCfg==");
    EXPECT_EQ(Cache::GetStableHash("The quick brown fox jumps over the lazy dog"), "nhB9nTcrtoJr2B01QqQZ1g==");
    EXPECT_EQ(Cache::GetStableHash("http://127.0.0.1:8765/okp/event_1.png"), "xeuVQ19Qoz260Ee2qt5ToA==");
}

TEST_F(CacheTest, FolderIsMadeOnFirstUseAndPicturesRoundTrip) {
    // Must come before the first Cache::Get(); the HasFile call below is already enough to make
    // the folder.
    EXPECT_FALSE(fs::exists(folder.File("cache/images")));
    const std::string address = AddressWhoseHash(false);
    EXPECT_FALSE(Cache::Get().HasFile(address));
    EXPECT_TRUE(fs::is_directory(folder.File("cache/images")));

    // The length is spelled out because the bytes hold zeros. Built from the bare literal, the
    // string would stop after its first 8 bytes and the test would miss a store that cuts data at
    // a zero.
    const std::string png("\x89PNG\r\n\x1A\n\0\0binary", 16);
    ASSERT_TRUE(Cache::Get().AddFile(address, png));
    EXPECT_TRUE(Cache::Get().HasFile(address));
    EXPECT_EQ(Cache::Get().GetData(address), png);
    EXPECT_EQ(folder.Read("cache/images/" + Cache::GetStableHash(address)), png);
    EXPECT_FALSE(Cache::Get().GetData(address + "?other").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

// About a third of all addresses hash to a name with "/"; their file name has "_" instead, so
// they are cached like any other, and no sub-folder is ever made.
TEST_F(CacheTest, AHashWithASlashIsStoredUnderAPlainFileName) {
    const std::string address = AddressWhoseHash(true);
    std::string name = Cache::GetStableHash(address);
    ASSERT_NE(name.find('/'), std::string::npos);
    std::replace(name.begin(), name.end(), '/', '_');
    EXPECT_EQ(Cache::FileNameOf(address), name);

    EXPECT_TRUE(Cache::Get().AddFile(address, "picture"));
    EXPECT_TRUE(Cache::Get().HasFile(address));
    EXPECT_EQ(Cache::Get().GetData(address), "picture");
    EXPECT_TRUE(fs::exists(folder.File("cache/images") / name));
    // Counts through all sub-folders of the data folder, so a temporary file or second copy left
    // by AddFile would show up here.
    EXPECT_EQ(FilesUnder(folder.Path()), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace ok::test
