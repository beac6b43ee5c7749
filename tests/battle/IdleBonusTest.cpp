// What an absence pays: the cookies of the current wave's rate for at most half a day (the
// Lockbox card adds its minutes to any absence past that), a wave per ten minutes for at most 72,
// nothing after a prestige or without a counter; and the counter document a damaged save may hold.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/SceneInputData.h"
#include "battle/away/AwayReminders.h"
#include "battle/away/IdleBonusManager.h"
#include "cards/CardsManager.h"
#include "cards/WorldCardType.h"
#include "persistence/PersistentDataManager.h"

namespace ok::test {
namespace {

constexpr std::int64_t kLeft = 1'600'000'000;

LocalTime At(std::int64_t utcSeconds, std::int32_t offset = 0) { return {utcSeconds * 1'000'000, offset}; }

class IdleBonusTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        LoadBattle();  // the balance, the cards and the documents, as the game has them
    }
    IdleBonusManager Manager() { return IdleBonusManager(PersistentDataManager::Get()); }
};

// World 1, wave 1 of the shipped balance: 20 s long, 20 cookies, so 5 % pays a cookie per 20 s.
TEST_F(IdleBonusTest, AnAbsencePaysFivePercentOfTheWaveRateForAtMostHalfADay) {
    struct Case {
        std::int64_t away;
        std::uint64_t reward;
    };
    const Case cases[] = {{-3600, 0}, {0, 0},        {119, 0},           {120, 6},
                          {3600, 180}, {43200, 2160}, {13 * 3600, 2160}, {30 * 86400, 2160}};
    IdleBonusManager manager = Manager();
    manager.SaveCounter(0, At(kLeft));
    for (const Case& c : cases) EXPECT_EQ(manager.GetBonus(At(kLeft + c.away), 0, 0), c.reward) << c.away << " s";
}

TEST_F(IdleBonusTest, TheLockboxAddsItsMinutesToAnyAbsencePastHalfADay) {
    CardsManager::Get().AddCard(WorldCardType(WorldType::World1, WorldPropertyType::Lockbox));
    const float minutes = CardsManager::Get().GetWorldMod(WorldType::World1, WorldPropertyType::Lockbox);
    ASSERT_EQ(minutes, 15.0f);
    IdleBonusManager manager = Manager();
    manager.SaveCounter(0, At(kLeft));
    EXPECT_EQ(manager.GetBonus(At(kLeft + 43200), 0, 0), 2160u);                  // not past half a day
    EXPECT_EQ(manager.GetBonus(At(kLeft + 43200 + 600), 0, 0), 2205u);            // 12 h 10 min: 12 h 15 min
    EXPECT_EQ(manager.GetBonus(At(kLeft + 13 * 3600), 0, 0), 2205u);
    // The waves keep the plain half-day cap.
    EXPECT_EQ(manager.GetWavesProgressed(At(kLeft + 13 * 3600), 0), 72);
}

TEST_F(IdleBonusTest, TheVacationCardRaisesTheReward) {
    CardsManager::Get().AddCard(WorldCardType(WorldType::World1, WorldPropertyType::Vacation));
    IdleBonusManager manager = Manager();
    manager.SaveCounter(0, At(kLeft));
    EXPECT_EQ(manager.GetBonus(At(kLeft + 3600), 0, 0), 187u);  // 180 x 1.04
}

TEST_F(IdleBonusTest, AWavePerTenMinutesForAtMostSeventyTwo) {
    struct Case {
        std::int64_t away;
        int waves;
    };
    const Case cases[] = {{-1, 0}, {599, 0}, {600, 1}, {3 * 3600, 18}, {43200, 72}, {3 * 86400, 72}};
    IdleBonusManager manager = Manager();
    manager.SaveCounter(0, At(kLeft));
    for (const Case& c : cases) EXPECT_EQ(manager.GetWavesProgressed(At(kLeft + c.away), 0), c.waves) << c.away << " s";
}

TEST_F(IdleBonusTest, AZoneChangeMovesNothingAndAWorldWithoutCounterGetsNothing) {
    IdleBonusManager manager = Manager();
    manager.SaveCounter(0, At(kLeft, 0));
    EXPECT_EQ(manager.GetBonus(At(kLeft + 3600, 9 * 3600), 0, 0), 180u);
    EXPECT_EQ(manager.GetBonus(At(kLeft + 3600), 1, 0), 0u);
    EXPECT_EQ(manager.GetWavesProgressed(At(kLeft + 3600), 2), 0);
}

TEST_F(IdleBonusTest, APrestigeReloadLeavesTheMarkAndNothingIsPaidForIt) {
    IdleBonusManager manager = Manager();
    SceneInputData::PrestigeWarp() = true;
    manager.SaveCounter(0, At(kLeft));
    SceneInputData::PrestigeWarp() = false;
    EXPECT_EQ(manager.FindWorldData(0)->idle_start_timestamp, 2147483647);
    EXPECT_EQ(manager.GetBonus(At(kLeft + 86400), 0, 0), 0u);
    EXPECT_EQ(manager.GetWavesProgressed(At(kLeft + 86400), 0), 0);
    // An ordinary leave never writes the mark, even at the end of time.
    manager.SaveCounter(0, At(4'000'000'000));
    EXPECT_EQ(manager.FindWorldData(0)->idle_start_timestamp, 2147483646);
}

TEST_F(IdleBonusTest, ADamagedCounterDocumentKeepsTheFirstEntryOfEachWorld) {
    IdleBonusDataV2 damaged;
    damaged.worlds = {{1, static_cast<std::int32_t>(kLeft)}, {1, 5}, {0, static_cast<std::int32_t>(kLeft - 600)}};
    PersistentDataManager::Get().SaveIdleBonusData(damaged);
    IdleBonusManager::ForgetSession();
    IdleBonusManager manager = Manager();
    EXPECT_EQ(manager.GetWavesProgressed(At(kLeft + 600), 1), 1);
    EXPECT_EQ(manager.GetWavesProgressed(At(kLeft + 600), 0), 2);
    manager.SaveCounter(2, At(kLeft));
    const auto saved = PersistentDataManager::Get().LoadIdleBonusData();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->worlds.size(), 3u);  // first-stored order, the copy gone
    EXPECT_EQ(saved->worlds[0].world_index, 1);
    EXPECT_EQ(saved->worlds[1].world_index, 0);
    EXPECT_EQ(saved->worlds[2].world_index, 2);
}

TEST(AwayReminders, SevenRemindersWithTheirTextsAndDelays) {
    const auto plain = AwayReminders::For(0.0f, false);
    ASSERT_EQ(plain.size(), 7u);
    const double delays[] = {43200, 129600, 216000, 302400, 86400, 172800, 86400};
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].delaySeconds, delays[i]) << i;
        EXPECT_EQ(plain[i].channel, "game_channel0");
        EXPECT_EQ(plain[i].badgeNumber, 1);
        EXPECT_FALSE(plain[i].reschedule);
    }
    EXPECT_EQ(plain[0].title, "\xF0\x9F\x9A\xA8 Your Cookies Are Waiting!");
    EXPECT_EQ(plain[0].text, "Come get 12hrs worth of cookies - don\xE2\x80\x99t lose out! \xF0\x9F\xA4\x91");
    EXPECT_EQ(plain[4].text, "Get today\xE2\x80\x99s rewards! \xE2\x9C\x85");
    EXPECT_EQ(plain[6].text, "Come open it to see what's inside! \xF0\x9F\x98\x8E");
    // The Lockbox lengthens the first, to the nearest minute; a chest waiting now is reminded of at once.
    const auto extended = AwayReminders::For(15.4f, true);
    EXPECT_EQ(extended[0].delaySeconds, 43200 + 15 * 60);
    EXPECT_EQ(extended[6].title, "");
    EXPECT_EQ(extended[6].delaySeconds, 60);
    EXPECT_EQ(extended[6].text, "\xF0\x9F\x92\xB8 You forgot to claim your FREE Silver Chest from the Shop!");
}

}  // namespace
}  // namespace ok::test
