// One payment per advert shown, whatever the service reports: the battle stands still from the
// advert's start to its end, a repeated or unasked-for end pays nothing, an error pays nothing and
// lets the battle go on, and only a watched advert counts as watched.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "battle/AdsManager.h"
#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "meta/AchievementManager.h"
#include "meta/StatsManager.h"
#include "platform/RewardedAds.h"

namespace ok::test {
namespace {

// An advert service whose reports the test sends itself.
class ScriptedAds final : public IRewardedAds {
public:
    void Initialize(const std::string&, bool) override { initialized = true; }
    bool IsInitialized() const override { return initialized; }
    int AddListener(RewardedAdsListener listener) override {
        listeners[next] = std::move(listener);
        return next++;
    }
    void RemoveListener(int id) override { listeners.erase(id); }
    void Load(const std::string&) override {}
    bool IsReady(const std::string&) override { return true; }
    void Show(const std::string& placement) override { shown.push_back(placement); }
    bool Skip() override { return false; }
    void Update(double) override {}
    std::optional<AdvertScreen> Screen() const override { return std::nullopt; }

    void Started(const std::string& p) {
        for (auto& [id, l] : listeners) if (l.onStarted) l.onStarted(p);
    }
    void Finished(const std::string& p, AdShowResult r) {
        for (auto& [id, l] : listeners) if (l.onFinished) l.onFinished(p, r);
    }
    void Error(const std::string& m) {
        for (auto& [id, l] : listeners) if (l.onError) l.onError(m);
    }

    bool initialized = false;
    std::map<int, RewardedAdsListener> listeners;
    int next = 1;
    std::vector<std::string> shown;
};

class AdsManagerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        RewardedAds::Set(service);
        LoadBattle();
        battle().GetAds().SetReward(AdsManager::dronePlacementId, [this](AdShowResult r) { results.push_back(r); });
    }
    void TearDown() override {
        BattleFixture::TearDown();
        RewardedAds::Set(nullptr);
    }
    // The statistic and the watcher achievements count the same adverts.
    int Watched() const {
        const int stat = StatsManager::Get().GetStat(StatType::AdsWatched);
        int watchers = 0;
        for (const AchievementManager::Achievement& a : AchievementManager::Get().Achievements()) {
            if (a.type != AchievementType::WatchVideo) continue;
            ++watchers;
            EXPECT_EQ(a.currentProgression, stat) << a.title;
        }
        EXPECT_EQ(watchers, 3);
        return stat;
    }

    std::shared_ptr<ScriptedAds> service = std::make_shared<ScriptedAds>();
    std::vector<AdShowResult> results;
    const std::string drone{AdsManager::dronePlacementId};
};

TEST_F(AdsManagerTest, EachShowPaysOnceAndHoldsTheBattleWhileItPlays) {
    AdsManager& ads = battle().GetAds();
    ASSERT_TRUE(ads.ShowRewardedVideo(drone));
    EXPECT_FALSE(ads.ShowRewardedVideo(AdsManager::idleBonusPlacementId));  // one at a time
    service->Started(drone);
    EXPECT_TRUE(battle().IsPaused);
    service->Finished(drone, AdShowResult::Skipped);
    service->Finished(drone, AdShowResult::Finished);  // the service says it again
    EXPECT_FALSE(battle().IsPaused);
    EXPECT_FALSE(ads.AdShowingInProgress());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], AdShowResult::Skipped);
    EXPECT_EQ(Watched(), 0);  // skipped is not watched

    service->Finished(drone, AdShowResult::Finished);  // nobody asked for this one
    EXPECT_EQ(results.size(), 1u);

    ASSERT_TRUE(ads.ShowRewardedVideo(drone));
    service->Finished(drone, AdShowResult::Finished);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(Watched(), 1);
}

TEST_F(AdsManagerTest, AnErrorAfterTheStartPaysNothingAndTheBattleGoesOn) {
    AdsManager& ads = battle().GetAds();
    ASSERT_TRUE(ads.ShowRewardedVideo(drone));
    service->Started(drone);
    service->Error("no fill");
    EXPECT_FALSE(battle().IsPaused);
    EXPECT_FALSE(ads.AdShowingInProgress());
    service->Finished(drone, AdShowResult::Failed);  // a late end for the failed show
    EXPECT_TRUE(results.empty());
}

TEST_F(AdsManagerTest, AShowThatNeverEndsIsGivenUp) {
    AdsManager& ads = battle().GetAds();
    ASSERT_TRUE(ads.ShowRewardedVideo(drone));
    service->Started(drone);
    RunSeconds(95.0f);
    EXPECT_FALSE(ads.AdShowingInProgress());
    EXPECT_FALSE(battle().IsPaused);
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace ok::test
