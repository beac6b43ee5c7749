// The balance document that ships with the game must load cleanly through the same path as at
// start-up, with every table entry at the position its type names.
#include <gtest/gtest.h>

#include "config/GameConfigReader.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace ok {
namespace {

TEST(ShippedDocumentTest, LoadsWithoutAWordAndKeepsEveryEntryInItsPlace) {
    const auto text = ReadWholeFile(AssetsFolder::File("game_config.json"));
    ASSERT_TRUE(text) << AssetsFolder::File("game_config.json");
    LogCapture log;
    const auto config = GameConfigReader::Load(*text);
    ASSERT_TRUE(config);
    for (const LogLine& line : log.Lines()) ADD_FAILURE() << "[" << LogLevelName(line.level) << "] " << line.text;
    EXPECT_FALSE(config->name.empty());
    for (std::size_t i = 0; i < config->balance.towers.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(config->balance.towers[i].type), i) << config->balance.towers[i].type_name;
    for (std::size_t i = 0; i < config->balance.enemies.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(config->balance.enemies[i].type), i) << config->balance.enemies[i].type_name;
}

}  // namespace
}  // namespace ok
