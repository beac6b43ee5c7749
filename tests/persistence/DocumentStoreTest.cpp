// The simulator's memory mode keeps every document the game saves, shared by every store opened
// while it lasts, and writes nothing to the data folder; leaving it is the game's disk again.
#include "persistence/DocumentStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "PersistenceTest.h"
#include "persistence/LocalStorage.h"

namespace ok::test {
namespace {

class DocumentStoreTest : public PersistenceTest {
protected:
    ~DocumentStoreTest() override { DocumentStore::SetMode(DocumentStore::Mode::Disk); }

    [[nodiscard]] bool FolderEmpty() const { return std::filesystem::is_empty(folder.Path()); }
};

TEST_F(DocumentStoreTest, MemoryDocumentsOutliveTheManagerAndNeverTouchTheDisk) {
    EXPECT_EQ(DocumentStore::CurrentMode(), DocumentStore::Mode::Disk);
    DocumentStore::SetMode(DocumentStore::Mode::Memory);
    PersistentDataManager::Get().SaveSoft(1, 1234);
    PersistentDataManager::Get().SaveHard(77);
    // A new game session makes a new manager; the documents are the run's, not the manager's.
    PersistentDataManager::Reset();
    EXPECT_EQ(PersistentDataManager::Get().LoadSoft(1), 1234u);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 77u);
    // Another store opened meanwhile (the cards keep one of their own) sees the same documents.
    LocalStorage other;
    EXPECT_TRUE(other.PersistentData().Exists(PersistentDataManager::HardCurrencyFileName));
    EXPECT_TRUE(FolderEmpty());

    // Entering the mode again is a fresh folder.
    DocumentStore::SetMode(DocumentStore::Mode::Memory);
    PersistentDataManager::Reset();
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 0u);

    DocumentStore::SetMode(DocumentStore::Mode::Disk);
    PersistentDataManager::Reset();
    PersistentDataManager::Get().SaveHard(5);
    EXPECT_FALSE(FolderEmpty());
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 5u);
}

}  // namespace
}  // namespace ok::test
