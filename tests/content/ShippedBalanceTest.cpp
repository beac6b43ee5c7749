// The shipped balance document, read through the game's own reader and wave code.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/WorldLayout.h"
#include "config/GameConfigReader.h"
#include "config/Types.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "waves/WaveDataCollection.h"

namespace ok {
namespace {

using GameConfig::Root;
using GameConfig::WaveData;
using GameConfig::World;

// Loads the document on the first call and keeps the result for the rest of the process. A failed
// load is kept as well, so later calls throw again without another read. Throwing lets callers use
// a reference, and GoogleTest reports the exception as a failure of the calling test.
const Root& Shipped() {
    static const std::optional<Root> config = [] {
        const std::optional<std::string> text = ReadWholeFile(AssetsFolder::File("game_config.json"));
        return text ? GameConfigReader::Load(*text) : std::nullopt;
    }();
    if (!config) throw std::runtime_error("the shipped balance document does not load");
    return *config;
}

// Splits rewards into those granted on reaching a wave and those the player claims. The two groups
// are counted separately when the tests look for rewards that share a wave.
bool IsAutomatic(ItemType type) { return type != ItemType::Chest && type != ItemType::HardCurrency; }

TEST(ShippedBalance, LoadsCleanlyWithEveryTableAtItsTypePositions) {
    const std::optional<std::string> text = ReadWholeFile(AssetsFolder::File("game_config.json"));
    ASSERT_TRUE(text.has_value());
    // Must exist before Load runs, otherwise the reader's warnings would not be counted.
    LogCapture log;
    const std::optional<Root> config = GameConfigReader::Load(*text);
    ASSERT_TRUE(config.has_value());
    // An unknown name anywhere (a typo in a wave group, a reward) warns and silently becomes 0.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    const GameConfig::Balance& b = config->balance;
    // These sizes are asserted rather than expected because the loops below index the tables up to
    // the same constants.
    ASSERT_EQ(b.towers.size(), std::size_t{kTowerTypeCount});
    ASSERT_EQ(b.enemies.size(), std::size_t{kEnemyTypeCount});
    EXPECT_EQ(b.cards.size(), 50u);
    EXPECT_EQ(b.daily_rewards.size(), 10u);
    ASSERT_EQ(b.worlds.size(), std::size_t{kWorldCount});
    for (int i = 0; i < kTowerTypeCount; ++i) EXPECT_EQ(static_cast<int>(b.towers[i].type), i) << b.towers[i].type_name;
    for (int i = 0; i < kEnemyTypeCount; ++i) EXPECT_EQ(static_cast<int>(b.enemies[i].type), i) << b.enemies[i].type_name;
}

TEST(ShippedBalance, NumbersArePlayable) {
    const GameConfig::Balance& b = Shipped().balance;
    for (int i = 0; i < kTowerTypeCount; ++i) {
        // The retired tower keeps its row so that the types after it stay at their positions, but
        // its numbers need not be playable.
        if (i == static_cast<int>(TowerType::FastForward_Deprecated)) continue;
        const GameConfig::Tower& t = b.towers[i];
        SCOPED_TRACE(t.type_name);
        EXPECT_FALSE(t.name.empty());
        EXPECT_GT(t.price, 0u);
        EXPECT_GT(t.range, 0.0f);
        EXPECT_GT(t.damage, 0.0f);
        EXPECT_GT(t.reload, 0.0f);
        EXPECT_GT(t.max_number, 0);
        EXPECT_GE(t.hit_limit, 1);
        // World numbers in the balance data start at 1 here, unlike the world indices used by the
        // tests below, which start at 0.
        EXPECT_GE(t.world_unlock, 1);
        EXPECT_LE(t.world_unlock, kWorldCount);
        // A lobbed shot cannot land further away than 5 units (launch speed 7 against gravity).
        if (i == static_cast<int>(TowerType::Catapult) || i == static_cast<int>(TowerType::Maple)) {
            // The factor 1.3 leaves room for the range card, so the plain range must stay just
            // under 3.85, since 3.85 * 1.3 is already 5.005.
            EXPECT_LT(t.range * 1.3f, 5.0f) << "the range card could carry targets out of the arc's reach";
        }
    }
    const GameConfig::Tower& jar = b.towers[static_cast<int>(TowerType::CookieJar)];
    EXPECT_EQ(jar.pieces_unlock, 0) << "the cookie jar is every player's first tower";
    // In other words, a jar may cost 50 at the most.
    EXPECT_LE(2 * jar.price, 100u) << "a fresh world's 100 cookies buy two jars";
    for (const GameConfig::Enemy& e : b.enemies) {
        SCOPED_TRACE(e.type_name);
        EXPECT_FALSE(e.name.empty());
        EXPECT_GT(e.speed, 0.0f);
        EXPECT_GT(e.health, 0.0f);
        EXPECT_GE(e.health_scale, 0.0f);
        EXPECT_GE(e.reward_scale, 0.0f);
    }
    // Per level: a card's modifier moves one way only, and level 1 already does something.
    for (std::size_t level = 1; level < b.cards.size(); ++level) {
        EXPECT_GE(b.cards[level].tower_range, b.cards[level - 1].tower_range);
        EXPECT_LE(b.cards[level].enemy_healh, b.cards[level - 1].enemy_healh);
        EXPECT_LE(b.cards[level].world_shootout, b.cards[level - 1].world_shootout);
        EXPECT_GE(b.cards[level].world_nest_egg, b.cards[level - 1].world_nest_egg);
    }
    EXPECT_GE(b.cards.front().world_nest_egg, 1.0f);
    EXPECT_GT(b.cards.back().world_toss_up, 0.0f);
    EXPECT_LT(b.cards.back().world_toss_up, 1.0f);
    // Since this multiplier never rises from level to level, a positive value at the last level
    // means it is positive at all the earlier ones.
    EXPECT_GT(b.cards.back().enemy_healh, 0.0f);
}

// One row per shipped world. The index selects both the balance entry and the scene layout, and
// the name has to match the one in the layout.
struct WorldCase {
    int index;
    const char* name;
    std::vector<EnemyType> ownKinds;  // the kinds the world is known by, its boss included
};

class ShippedWorld : public ::testing::TestWithParam<WorldCase> {};

TEST_P(ShippedWorld, RunIsLongEnoughAndEveryWaveHasEnemies) {
    const World& world = Shipped().balance.worlds[GetParam().index];
    ASSERT_FALSE(world.waves.empty());
    // The run length is read from the last keyframe in one place and from the last entry in another.
    EXPECT_EQ(world.waves.back().blend_mode, WaveData::BlendMode::Keyframe);
    const WaveDataCollection collection(world.waves);
    const int run = collection.GetWavesCount();
    // Wave numbers start at 0, so the run is one longer than the last number: a last entry
    // numbered 59 gives 60 waves.
    EXPECT_EQ(run, world.waves.back().number + 1);
    EXPECT_GE(run, 50);

    // A shipped world has to contain both kinds of special entry, so the blended waves read below
    // exercise more than plain keyframes.
    bool hasAdd = false, hasOverride = false;
    for (const WaveData& entry : world.waves) {
        EXPECT_LT(entry.number, run);
        hasAdd |= entry.blend_mode == WaveData::BlendMode::Add;
        hasOverride |= entry.blend_mode == WaveData::BlendMode::Override;
    }
    EXPECT_TRUE(hasAdd);
    EXPECT_TRUE(hasOverride);

    std::set<EnemyType> seen;
    std::vector<int> bossWaves;
    // Walks the waves as the collection produces them, blended and interpolated, and not the raw
    // entries, because the player meets the blended result.
    for (int i = 0; i < run; ++i) {
        const std::optional<WaveData> wave = collection.GetWave(i);
        ASSERT_TRUE(wave.has_value()) << "wave index " << i;
        int count = 0;
        bool boss = false;
        for (const GameConfig::WaveEnemyData& g : wave->enemies) {
            EXPECT_GE(g.level, 1) << "wave index " << i;
            // Start and end are fractions of the wave, so a group has to lie within 0 to 1 and may
            // not end before it begins.
            EXPECT_LE(g.start, g.end);
            EXPECT_GE(g.start, 0.0f);
            EXPECT_LE(g.end, 1.0f);
            count += g.count;
            seen.insert(g.type);
            boss |= IsBoss(g.type);
        }
        // Interpolation drops a kind missing from either keyframe; a wave left empty would clear at once.
        EXPECT_GT(count, 0) << "wave index " << i;
        EXPECT_GT(wave->duration, 0) << "wave index " << i;
        if (boss) bossWaves.push_back(i);
    }
    // ownKinds is a minimum: other kinds may appear as well, but each listed one must turn up in
    // some wave of the run.
    for (EnemyType kind : GetParam().ownKinds)
        EXPECT_TRUE(seen.count(kind)) << "kind " << static_cast<int>(kind) << " never walks here";
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), IsMiniBoss));
    // Bosses about every tenth wave, the first one early enough to be met.
    ASSERT_FALSE(bossWaves.empty());
    // Entries are wave indices from 0, so the first boss has to appear by the 13th wave.
    EXPECT_LE(bossWaves.front(), 12);
    // Catches a long gap in the middle of the run, which the count below could miss when bosses
    // are bunched elsewhere.
    for (std::size_t k = 1; k < bossWaves.size(); ++k) EXPECT_LE(bossWaves[k] - bossWaves[k - 1], 12);
    // Integer division rounds down: a run of 50 waves needs at least 50 / 12 = 4 boss waves.
    EXPECT_GE(bossWaves.size(), static_cast<std::size_t>(run / 12));
}

TEST_P(ShippedWorld, EachKeyframeIsTougherAndPaysMoreThanTheOneBefore) {
    const GameConfig::Balance& b = Shipped().balance;
    const World& world = b.worlds[GetParam().index];
    // Starting from 0 means that the first keyframe must already have some health and some reward.
    float lastHealth = 0, lastReward = 0;
    int lastNumber = -1;
    for (const WaveData& entry : world.waves) {
        // Add and Override entries alter single waves, so their totals say nothing about how the
        // run grows and would break the comparison.
        if (entry.blend_mode != WaveData::BlendMode::Keyframe) continue;
        float health = 0, reward = 0;
        for (const GameConfig::WaveEnemyData& g : entry.enemies) {
            const GameConfig::Enemy& e = b.enemies[static_cast<std::size_t>(g.type)];
            // Scaling starts above level 1, which uses the base values unchanged. Three enemies at
            // level 3 with health 10 and scale 2 count 3 * (10 + 2 * 2) = 42.
            const auto above = static_cast<float>(g.level - 1);
            health += static_cast<float>(g.count) * (e.health + e.health_scale * above);
            reward += static_cast<float>(g.count) * (static_cast<float>(e.reward) + e.reward_scale * above);
        }
        EXPECT_GT(health, lastHealth) << "keyframe " << entry.number << " after " << lastNumber;
        EXPECT_GT(reward, lastReward) << "keyframe " << entry.number << " after " << lastNumber;
        lastHealth = health;
        lastReward = reward;
        lastNumber = entry.number;
    }
}

TEST_P(ShippedWorld, RewardsKeyAndRibbonsSitInsideTheRun) {
    const World& world = Shipped().balance.worlds[GetParam().index];
    const int run = WaveDataCollection(world.waves).GetWavesCount();

    // Finds the first key in the list; that there is exactly one is checked further down through
    // the counts per kind.
    const auto key = std::find_if(world.rewards.begin(), world.rewards.end(),
                                  [](const GameConfig::Reward& r) { return r.type == ItemType::WorldKey; });
    ASSERT_NE(key, world.rewards.end());
    EXPECT_GT(key->wave_unlock, 1);
    EXPECT_LE(key->wave_unlock, run) << "the key must be reachable within the first run";

    std::vector<int> ribbons;
    std::map<ItemType, int> kinds;
    for (const GameConfig::Reward& r : world.rewards) {
        ++kinds[r.type];
        if (r.type == ItemType::WorldRibbon) ribbons.push_back(r.wave_unlock);
        // Rewards are handed out on reaching a wave; one past the run is reached by finishing it.
        EXPECT_GE(r.wave_unlock, 2);
        EXPECT_LE(r.wave_unlock, run + 1);
        if (r.type == ItemType::Chest || r.type == ItemType::HardCurrency || r.type == ItemType::Cupcakes) {
            EXPECT_GT(r.amount, 0u);
        }
    }
    ASSERT_EQ(ribbons.size(), 5u);
    // Reads the ribbons in document order, so this also fixes the order in which they must be
    // listed.
    EXPECT_TRUE(std::is_sorted(ribbons.begin(), ribbons.end()));
    // Indexing the map with a missing kind inserts it with 0, so an absent reward fails the
    // comparison instead of going out of bounds.
    EXPECT_EQ(kinds[ItemType::WorldKey], 1);
    EXPECT_GT(kinds[ItemType::Chest], 0);
    EXPECT_GT(kinds[ItemType::HardCurrency], 0);
    EXPECT_GT(kinds[ItemType::Cupcakes], 0);

    // Only the first reward of a kind found at a wave is ever shown, so two automatic rewards
    // (tower spots opening at wave 3 or later included) or two claimable ones on one wave lose one.
    std::map<int, int> automatic, claimable;
    // The conditional picks one of the two maps, and the entry for the wave is then incremented in
    // it. A Chest and HardCurrency at wave 10 give claimable[10] = 2 and fail; a Chest and a
    // WorldKey there give 1 in each map and pass.
    for (const GameConfig::Reward& r : world.rewards) ++(IsAutomatic(r.type) ? automatic : claimable)[r.wave_unlock];
    // Runs after the rewards are counted and adds to the same map, so a spot opening on the wave
    // of an automatic reward brings the count to 2 and fails below.
    for (const GameConfig::TowerSpot& s : world.tower_spots)
        if (s.wave_unlock >= 3) ++automatic[s.wave_unlock];
    for (const auto& [wave, n] : automatic) EXPECT_EQ(n, 1) << "automatic rewards at wave " << wave;
    for (const auto& [wave, n] : claimable) EXPECT_EQ(n, 1) << "claimable rewards at wave " << wave;
    // The tutorial asks the player to claim a reward once wave 1 is cleared.
    if (GetParam().index == 0) {
        // Clearing wave 1 means reaching wave 2, so that is where world 0 needs its claimable
        // reward.
        EXPECT_EQ(claimable.count(2), 1u);
    }
}

TEST_P(ShippedWorld, SpotsMatchTheSceneAndOpenAlongTheRun) {
    const World& world = Shipped().balance.worlds[GetParam().index];
    const int run = WaveDataCollection(world.waves).GetWavesCount();
    const std::optional<WorldLayout> layout = WorldLayout::Load(GetParam().index);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->name, GetParam().name);
    // Asserted because the id checks below rest on it: with equal counts, distinct ids from 0 to
    // count - 1 must name each spot of the scene exactly once.
    ASSERT_EQ(world.tower_spots.size(), layout->towerSpots.size());

    std::set<int> ids;
    int openAtStart = 0, openingLater = 0;
    for (const GameConfig::TowerSpot& s : world.tower_spots) {
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(ids.insert(s.id).second) << "spot " << s.id << " listed twice";
        EXPECT_GE(s.id, 0);
        EXPECT_LT(s.id, static_cast<int>(layout->towerSpots.size()));
        // Stricter than for rewards, which may also be set one past the run: a spot that opened
        // only after the last wave could not be used in that run.
        EXPECT_LE(s.wave_unlock, run);
        (s.wave_unlock <= 1 ? openAtStart : openingLater) += 1;
    }
    // An unlock wave of 0 or 1 counts as open from the start, so a new run begins with at least
    // two places to build.
    EXPECT_GE(openAtStart, 2);
    EXPECT_GE(openingLater, 4);
    // The tutorial opens spots 2 and 3 for the first purchase; afterwards their own unlock wave
    // applies, so they must not lock again behind the new player.
    for (const GameConfig::TowerSpot& s : world.tower_spots)
        if (s.id == 2 || s.id == 3) {
            EXPECT_LE(s.wave_unlock, 1);
        }
}

// The generator names the cases World0, World1 and World2. The display names cannot be used for
// this, because GoogleTest does not accept spaces in test names.
INSTANTIATE_TEST_SUITE_P(
    Worlds, ShippedWorld,
    ::testing::Values(WorldCase{0, "The Kitchen", {EnemyType::Devil, EnemyType::Tank, EnemyType::Splitting,
                                                   EnemyType::Speedy, EnemyType::Boss0Naked}},
                      WorldCase{1, "Snack Station", {EnemyType::AstroGinger, EnemyType::CookieRobot,
                                                     EnemyType::JetpackCookie, EnemyType::ForceField,
                                                     EnemyType::BossAlien}},
                      WorldCase{2, "Jurassic Jungle", {EnemyType::CaveGinger, EnemyType::Triceratop,
                                                       EnemyType::Indiana, EnemyType::Fossil, EnemyType::BossTrex}}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return "World" + std::to_string(info.param.index); });

TEST(ShippedBalance, LaterWorldsAreHarderAndPayMore) {
    const GameConfig::Balance& b = Shipped().balance;
    // The first wave of each world, in total health and total reward at level 1 pricing.
    std::vector<float> health;
    std::vector<float> reward;
    for (const World& world : b.worlds) {
        // Takes the wave from the collection rather than from the first raw entry, so an Add or
        // Override entry at wave 0 is included in the comparison.
        const std::optional<WaveData> first = WaveDataCollection(world.waves).GetWave(0);
        ASSERT_TRUE(first.has_value());
        float h = 0, r = 0;
        for (const GameConfig::WaveEnemyData& g : first->enemies) {
            // Enemy types serve as table positions here, which the first test of this suite
            // verifies.
            const GameConfig::Enemy& e = b.enemies[static_cast<int>(g.type)];
            h += g.count * (e.health + e.health_scale * static_cast<float>(g.level - 1));
            r += g.count * (static_cast<float>(e.reward) + e.reward_scale * static_cast<float>(g.level - 1));
        }
        health.push_back(h);
        reward.push_back(r);
    }
    // Compares each world with the one before it. Both vectors were filled in the same loop, so
    // index w means the same world in each.
    for (std::size_t w = 1; w < health.size(); ++w) {
        EXPECT_GT(health[w], health[w - 1]) << "world " << w;
        EXPECT_GT(reward[w], reward[w - 1]) << "world " << w;
    }
}

}  // namespace
}  // namespace ok
