// Ending the game session must leave the game as a fresh process finds it: every service, hook
// and flag is set away from its start-up value (partly by playing a battle, partly by hand), the
// session is ended, and what the game then shows is compared with what a newly started copy of
// this program shows over the same saved documents.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "audio/AudioManager.h"
#include "audio/NullAudioBackend.h"
#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "battle/WaveProgress.h"
#include "battle/tutorial/TutorialManager.h"
#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "cards/TowerCardType.h"
#include "config/GameConfigManager.h"
#include "economy/CoinsManager.h"
#include "enemies/KillReward.h"
#include "economy/Resources.h"
#include "economy/RewardHelper.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyDamagePool.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "battle/ReviewRequestManager.h"
#include "meta/EventManager.h"
#include "meta/StatsManager.h"
#include "meta/WorldSetup.h"
#include "platform/DataFolder.h"
#include "support/TempDataFolder.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/kinds/SteamBlasterView.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/UiTutorial.h"
#include "ui/settings/SettingsManager.h"

extern char** environ;

namespace ok::test {
namespace {

constexpr const char* kValuesEnv = "OK_SESSION_VALUES_FILE";
constexpr const char* kFolderEnv = "OK_SESSION_DATA_FOLDER";
const CardType kCard = TowerCardType(TowerType::Catapult, TowerPropertyType::Range);

bool True() { return true; }
double Double(uint64_t reward) { return static_cast<double>(reward) * 2.0; }
bool GrantAnyChest(ChestType, WorldType) { return true; }

std::string Flag(bool on) { return on ? "1" : "0"; }

// What the game shows of every service and hook, one "name=value" line each: first as the
// session finds it, then after it has built a battle over the saved documents.
std::string Describe() {
    std::ostringstream out;
    out << "world=" << WorldSetup::WorldIndex() << '\n'
        << "soft=" << Resources::Get().Soft << " hard=" << Resources::Get().Hard << '\n'
        << "shownSoft=" << CoinsManager::Get().SoftCoins() << " shownHard=" << CoinsManager::Get().HardCoins() << '\n'
        << "card=" << CardsManager::Get().GetCardCount(kCard) << '\n'
        << "kills=" << StatsManager::Get().GetStat(StatType::EnemiesKilled) << '\n'
        << "music=" << Flag(SettingsManager::Get().musicMode) << '\n'
        << "saved rewardPopup=" << Flag(UIManager::Get().WasRewardPopoupConfirmed(0, 2)) << '\n'
        << "audio=" << Flag(AudioManager::Get() != nullptr)
        << " switches=" << Flag(AudioManager::switchesSource() != nullptr) << '\n'
        << "purse=" << Flag(CardsManager::purse() != nullptr) << '\n'
        << "balance=" << Flag(GameConfigManager::GameConfig() != nullptr) << '\n'
        << "entered=" << Flag(Battle::onEnterTheAppProcessed()) << " update=" << Flag(Battle::showAppUpdatePanel()) << '\n'
        << "spotHooks=" << Flag(TowerSpot::isTutorialStart() != nullptr) << Flag(TowerSpot::hasPlacedFirstTower() != nullptr) << '\n'
        << "tutorialHook=" << Flag(TutorialManager::firstTowerPlaced() != nullptr) << '\n'
        << "tutorial=" << Flag(TutorialManager::Get() != nullptr) << '\n'
        << "forcedBuy=" << Flag(static_cast<bool>(UiTutorial::isForcingFirstBuy()))
        << Flag(static_cast<bool>(UiTutorial::onForcedBuyDone())) << '\n'
        << "boost=" << Flag(KillReward::earningsBoost() != nullptr) << '\n'
        << "enemyFrame=" << Flag(Enemy::updateLogic()) << ' ' << Enemy::updateSpeed() << '\n'
        << "cards=" << Flag(CardProps::GetWorldManager() != nullptr) << Flag(CardProps::GetCardUpgradeReady()) << '\n'
        << "cupcakes=" << RewardHelper::GetRewardMultiplier()
        << Flag(RewardHelper::worldManager() != nullptr) << '\n'
        << "damagePool=" << Flag(EnemyDamagePool::Instance() != nullptr) << '\n'
        << "cone=" << Flag(SteamBlasterView::showCone()) << '\n';
    out << "seams=" << Flag(WaveProgress::grantChest() != nullptr) << Flag(ReviewRequestManager::Find() != nullptr) << '\n'
        << "event=" << Flag(EventManager::Find() != nullptr && EventManager::Find()->Initialized()) << '\n';
    return out.str();
}

std::string DescribeThenPlay() {
    std::string text = "-- as found --\n" + Describe();
    MainScene::Register();
    SceneManager::Get().LoadSceneImmediate(MainScene::Name);
    Battle* battle = MainScene::ActiveBattle();
    text += "-- after a battle is built --\n";
    if (battle == nullptr) return text + "no battle\n";
    text += "wave=" + std::to_string(battle->GetCurrentWave()) +
            " towers=" + std::to_string(battle->GetTowerSpotManager()->GetTowerSpots().size()) +
            " tutorial=" + std::to_string(static_cast<int>(battle->GetTutorial()->GetCurrentState())) + '\n';
    return text + Describe();
}

// This program again, running only the fresh-process half below over `folder`.
std::string DescribeInFreshProcess(const std::filesystem::path& folder, const std::filesystem::path& valuesFile) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{self, "--gtest_filter=GameSessionFreshProcess.DISABLED_DescribesItself",
                                  "--gtest_also_run_disabled_tests"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(std::string(kValuesEnv) + "=" + valuesFile.string());
    env.push_back(std::string(kFolderEnv) + "=" + folder.string());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return "spawn failed";
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "fresh process failed";
    std::ifstream in(valuesFile);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Away from every start-up value: by playing (a tower, kills, the tutorial's hooks, the
// battle's bindings), by the player's choices (a setting, a card, a world) and by hand.
void SetEverything(Battle& battle) {
    battle.BuyTower(*battle.GetTowerSpotManager()->GetTowerSpots().front(), TowerType::CookieJar);
    MainLoop::Advance(5.0f);
    Resources::Get().AddHard(7);
    CoinsManager::Get().AddHardCoins({0, 0}, 3);
    CardsManager::Get().AddCard(kCard);
    StatsManager::Get().IncrementStat(StatType::EnemiesKilled);
    SettingsManager::Get().musicMode = false;
    UIManager::Get().NotifyRewardPopupConfirmation(0, 2);
    AudioManager::Create(std::make_unique<NullAudioBackend>());
    WorldSetup::SetWorldIndex(2);
    Battle::onEnterTheAppProcessed() = true;
    Battle::showAppUpdatePanel() = true;
    TowerSpot::isTutorialStart() = &True;
    KillReward::earningsBoost() = &Double;
    Enemy::updateLogic() = false;
    Enemy::updateSpeed() = 2.5f;
    CardProps::cardUpgradeReady() = true;
    UiTutorial::isForcingFirstBuy() = [] { return true; };
    UiTutorial::onForcedBuyDone() = [] {};
    UiSound::SetPlayer([](std::string_view) {});
    SteamBlasterView::showCone() = true;
    WaveProgress::grantChest() = &GrantAnyChest;
    AudioManager::switchesSource() = [] { return AudioManager::SoundSwitches{false, false}; };
}

TEST(GameSessionTest, AnEndedSessionLeavesWhatAFreshProcessFinds) {
    GameSession::End();
    TempDataFolder data;
    Random::Shared().InitState(1234);
    MainScene::Register();
    ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate(MainScene::Name));
    Battle* battle = MainScene::ActiveBattle();
    ASSERT_NE(battle, nullptr);
    SetEverything(*battle);
    const std::string played = Describe();

    GameSession::End();
    // The documents as the restart finds them, for the fresh process to start from.
    const std::filesystem::path copy = data.Path().string() + "-fresh";
    std::filesystem::copy(data.Path(), copy, std::filesystem::copy_options::recursive);
    const std::string fresh = DescribeInFreshProcess(copy, data.Path().string() + "-values");
    Random::Shared().InitState(1234);
    const std::string restarted = DescribeThenPlay();
    GameSession::End();
    std::filesystem::remove_all(copy);
    std::filesystem::remove(data.Path().string() + "-values");

    EXPECT_EQ(restarted, fresh);
    // The comparison means something only if playing had moved every line away (but what the
    // documents hold, which a restart reads again).
    const std::size_t from = fresh.find('\n') + 1;
    std::istringstream before(played), after(fresh.substr(from, fresh.find("-- after") - from));
    for (std::string a, b; std::getline(before, a) && std::getline(after, b);) {
        if (!a.starts_with("saved ")) {
            EXPECT_NE(a, b);
        }
    }
}

// Run by the test above in a process of its own.
TEST(GameSessionFreshProcess, DISABLED_DescribesItself) {
    const char* values = std::getenv(kValuesEnv);
    const char* folder = std::getenv(kFolderEnv);
    ASSERT_NE(values, nullptr);
    ASSERT_NE(folder, nullptr);
    DataFolder::SetOverride(folder);
    Random::Shared().InitState(1234);
    std::ofstream(values) << DescribeThenPlay();
    GameSession::End();
}

TEST(GameSessionTest, AReloadKeepsTheSessionAndRebuildsTheBattle) {
    GameSession::End();
    TempDataFolder data;
    MainScene::Register();
    ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate(MainScene::Name));
    Battle* first = MainScene::ActiveBattle();
    ASSERT_NE(first, nullptr);
    first->BuyTower(*first->GetTowerSpotManager()->GetTowerSpots().front(), TowerType::CookieJar);
    Resources* resources = &Resources::Get();
    SettingsManager* settings = &SettingsManager::Get();
    Battle::onEnterTheAppProcessed() = true;
    WorldSetup::SetWorldIndex(0);

    ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate(MainScene::Name));
    Battle* second = MainScene::ActiveBattle();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&Resources::Get(), resources);
    EXPECT_EQ(&SettingsManager::Get(), settings);
    EXPECT_TRUE(Battle::onEnterTheAppProcessed());
    // The battle's own bindings are the new battle's.
    EXPECT_EQ(TutorialManager::Get(), second->GetTutorial());
    EXPECT_EQ(CardProps::GetWorldManager(), second->GetWorldManager());
    // The coins show this battle's balances.
    EXPECT_EQ(CoinsManager::Get().SoftCoins(), Resources::Get().Soft);
    GameSession::End();
    EXPECT_FALSE(GameSession::Running());
}

}  // namespace
}  // namespace ok::test
