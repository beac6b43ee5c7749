// The shop's daily offers over a time server the test holds in its hand: a free box or gift is
// granted once per server "yes", never on the device clock alone; without the server the boxes
// sell for their prices; a price is taken only when it can be paid at that moment; the daily
// advert pays once, for an advert the shop itself started.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/BattleShop.h"
#include "battle/actions/Actions.h"
#include "cards/CardProps.h"
#include "cards/CardType.h"
#include "cards/CurrencyCardType.h"
#include "economy/Resources.h"
#include "engine/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/LocalClock.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "platform/ManualSteadyClock.h"
#include "platform/SteadyClock.h"
#include "time/timers/EventTimerStorages.h"
#include "ui/UIManager.h"
#include "ui/actions/PanelByName.h"
#include "ui/cards/ChestOpening.h"
#include "ui/shop/ShopOffers.h"
#include "ui/shop/ShopPanel.h"

namespace ok::test {
namespace {

constexpr std::int64_t kT0 = 1'600'000'000;  // 12:26:40 UTC, 11 h 33 min 20 s before midnight

// The time server: at its own time, down, or holding every question until released.
class HeldTimeServer final : public IHttpClient {
public:
    void Send(const HttpRequestOptions& request, Callback onDone) override {
        if (hold) {
            held.emplace_back(request, std::move(onDone));
            return;
        }
        Answer(request, onDone);
    }
    void WaitIdle() override {}
    void Release() {
        auto waiting = std::move(held);
        held.clear();
        for (auto& [request, done] : waiting) Answer(request, done);
    }

    std::int64_t now = kT0;
    bool down = false;
    bool hold = false;
    int timeRequests = 0;

private:
    void Answer(const HttpRequestOptions& request, const Callback& done) {
        HttpResult result;
        const bool time = request.url.ends_with("/time");
        timeRequests += time ? 1 : 0;
        if (down || !time) {
            result.networkError = true;
            result.error = "Cannot connect to destination host";
        } else {
            result.status = 200;
            result.body = R"({"version":1,"timestamp":)" + std::to_string(now) + "}";
        }
        if (done) done(result);
    }

    std::vector<std::pair<HttpRequestOptions, Callback>> held;
};

class ShopTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        HttpClient::Set(server);
        LocalClock::Set(device);
        SteadyClock::Set(steady);
    }
    void TearDown() override {
        BattleFixture::TearDown();
        HttpClient::Set(nullptr);
        LocalClock::Set(nullptr);
        SteadyClock::Set(nullptr);
    }

    // A battle with the shop open on it.
    void OpenShop() {
        LoadBattle();
        battle().GetActions().Do(ActionKind::OpenPanel, {.value = PanelIndexNamed("ShopPanel").value_or(-1)});
        RunSeconds(0.6f);
        ASSERT_TRUE(UIManager::Get().GetShopPanel()->IsOpen());
    }
    ActionCheck Buy(ChestType chest) {
        return battle().GetActions().Do(ActionKind::BuyLootBox, {.value = static_cast<int>(chest)});
    }
    const ShopOffers& Offers() const { return battle().GetShop().Offers(); }
    static const ChestOpening& Opening() { return *dynamic_cast<const ChestOpening*>(UIManager::Get().GetChestOpening()); }
    // What the chest's rainbow-cookie cards paid on being added.
    static uint64_t HardFromCards() {
        const auto& cards = Opening().cardTypes;
        return CardProps::HardCurrencyPerCard *
               static_cast<uint64_t>(std::count(cards.begin(), cards.end(), CurrencyCardType(CurrencyType::HardCurrency)));
    }
    std::optional<std::int64_t> SavedClaim(std::string_view id) const {
        const EventTimerStorageSet& set = *battle().GetEventTimerStorages();
        const EventTimerStorageBase* storage = &set.shopDailySpecialAd;
        if (id == "data3shop") storage = &set.shopSmallLootBox;
        if (id == "data3shophard") storage = &set.shopSmallLootBoxHard;
        const auto claim = storage->GetClaimTime();
        return claim ? std::optional<std::int64_t>(claim->UtcSeconds()) : std::nullopt;
    }

    std::shared_ptr<HeldTimeServer> server = std::make_shared<HeldTimeServer>();
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(kT0, 0);
    std::shared_ptr<ManualSteadyClock> steady = std::make_shared<ManualSteadyClock>();
};

TEST_F(ShopTest, TwoPressesBeforeTheServerAnswersOpenOneFreeBoxAndPayNothing) {
    OpenShop();
    SetHard(100);
    EXPECT_EQ(ShopPanel::BoxLabel(&Offers(), ChestType::Small), "FREE");
    server->hold = true;
    EXPECT_TRUE(Buy(ChestType::Small));
    // Waiting for the server, the box is neither free nor for sale.
    EXPECT_EQ(Buy(ChestType::Small).refusal, Refusal::NotOffered);
    EXPECT_FALSE(Opening().IsVisible());
    server->hold = false;
    server->Release();
    ASSERT_TRUE(Opening().IsVisible());
    EXPECT_EQ(Opening().sourcePopup, ChestSource::Shop);
    EXPECT_EQ(Opening().cardTypes.size(), 3u);
    EXPECT_EQ(Resources::Get().Hard, 100 + HardFromCards());
    EXPECT_EQ(SavedClaim("data3shop"), kT0);
    EXPECT_EQ(ShopPanel::BoxLabel(&Offers(), ChestType::Small), "35");
}

TEST_F(ShopTest, WithoutTheServerTheBoxesSellForTheirPricesAndTheFreebiesDoNothing) {
    server->down = true;
    OpenShop();
    SetHard(35);
    // Never claimed: free by the countdown, but the server has not said so.
    EXPECT_TRUE(Offers().CanClaimLootBox());
    EXPECT_EQ(ShopPanel::BoxLabel(&Offers(), ChestType::Small), "35");
    EXPECT_EQ(ShopPanel::FreeHardLabel(&Offers()), "UNAVAILABLE");
    EXPECT_EQ(ShopPanel::DailyAdLabel(&Offers()), "UNAVAILABLE");
    EXPECT_EQ(battle().GetActions().Do(ActionKind::TakeFreeHardCurrency).refusal, Refusal::NothingToClaim);
    EXPECT_EQ(battle().GetActions().Do(ActionKind::WatchDailyDeal).refusal, Refusal::NothingToClaim);
    EXPECT_TRUE(Buy(ChestType::Small));
    ASSERT_TRUE(Opening().IsVisible());
    EXPECT_EQ(Resources::Get().Hard, HardFromCards());
    EXPECT_FALSE(SavedClaim("data3shop"));
}

TEST_F(ShopTest, APriceShortAtThePressBuysNothing) {
    OpenShop();
    for (const auto& [chest, hard] : {std::pair{ChestType::Medium, uint64_t{99}}, std::pair{ChestType::Large, uint64_t{279}}}) {
        SetHard(hard);
        // The free medium box is taken first, so the next press asks for the price.
        if (chest == ChestType::Medium) {
            ASSERT_TRUE(Buy(ChestType::Medium));
            UIManager::Get().GetChestOpening()->HideWithoutTriggeringAnimation();
            UIManager::Get().GetShopPanel()->ShowWithoutTriggeringAnimation();
            SetHard(hard);
        }
        EXPECT_FALSE(ShopOffers::CanAfford(chest));
        EXPECT_EQ(Buy(chest).refusal, Refusal::NotEnoughRainbowCookies);
        EXPECT_EQ(Resources::Get().Hard, hard);
        SetHard(hard + 1);
        EXPECT_TRUE(ShopOffers::CanAfford(chest));
    }
}

TEST_F(ShopTest, ADeviceClockAheadShowsTheGiftButTheServerRefusesIt) {
    OpenShop();
    ASSERT_TRUE(battle().GetActions().Do(ActionKind::TakeFreeHardCurrency));
    EXPECT_EQ(Resources::Get().Hard, ShopOffers::FreeHardAmount);
    EXPECT_FALSE(Offers().CanClaimLootBoxHard());
    device->Advance(86'400);
    EXPECT_TRUE(Offers().CanClaimLootBoxHard());
    LogCapture log;
    ASSERT_TRUE(battle().GetActions().Do(ActionKind::TakeFreeHardCurrency));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Cheating detected while claiming small loot box hard."));
    EXPECT_EQ(Resources::Get().Hard, ShopOffers::FreeHardAmount);
    EXPECT_EQ(SavedClaim("data3shophard"), kT0);
    // The server's answer sets the countdown right again.
    EXPECT_FALSE(Offers().CanClaimLootBoxHard());
    // Once the server's day has turned too (the real time passing), it is there again.
    server->now += 41'600;
    device->Advance(41'600);
    steady->Advance(41'600);
    ASSERT_TRUE(battle().GetActions().Do(ActionKind::TakeFreeHardCurrency));
    EXPECT_EQ(Resources::Get().Hard, 2 * ShopOffers::FreeHardAmount);
}

TEST_F(ShopTest, TheDailyAdvertPaysOnceAndOnlyForAnAdvertTheShopStarted) {
    OpenShop();
    ShopOffers stranger;
    EXPECT_FALSE(stranger.AdFinished());
    ASSERT_TRUE(battle().GetActions().Do(ActionKind::WatchDailyDeal));
    EXPECT_TRUE(Offers().DailyDealInProgress());
    EXPECT_EQ(battle().GetActions().Do(ActionKind::WatchDailyDeal).refusal, Refusal::NothingToClaim);
    // Not saved while it plays: a stop now leaves the offer for the next start.
    EXPECT_FALSE(SavedClaim("data3shopad"));
    RunSeconds(7.0f);
    EXPECT_FALSE(Offers().DailyDealInProgress());
    EXPECT_EQ(Resources::Get().Hard, ShopOffers::DailyDealHardAmount);
    EXPECT_EQ(SavedClaim("data3shopad"), kT0);
    EXPECT_EQ(ShopPanel::DailyAdLeftLabel(&Offers()), "GOT IT!");
    EXPECT_EQ(ShopPanel::DailyAdLabel(&Offers()).substr(0, 6), "11h 33");
    EXPECT_EQ(battle().GetActions().Do(ActionKind::WatchDailyDeal).refusal, Refusal::NothingToClaim);
    EXPECT_EQ(Resources::Get().Hard, ShopOffers::DailyDealHardAmount);
}

TEST(ShopTimeLeftText, HoursAndMinutesThenMinutesAndSecondsThenSeconds) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case c : {Case{5 * 3600 + 3 * 60 + 59, "5h 3m"}, Case{11 * 3600 + 33 * 60 + 20, "11h 33m"}, Case{3600, "1h 0m"},
                         Case{3599, "59m 59s"}, Case{3 * 60 + 9, "3m 9s"}, Case{60, "1m 0s"}, Case{9, "9s"}, Case{0, "0s"},
                         Case{-5, "0s"}, Case{86'400 + 120, "24h 2m"}}) {
        EXPECT_EQ(ShopOffers::GetTimeLeftText(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
    }
}

// Leaving, the chest reminder follows the shop's free box: a minute while it waits, a day once taken.
TEST_F(ShopTest, TheChestReminderOnLeavingFollowsTheFreeBox) {
    OpenShop();
    auto chestReminder = [] {
        const std::vector<ScheduledNotification> all = LocalNotifications::Get().Scheduled();
        EXPECT_EQ(all.size(), 7u);
        return all.empty() ? LocalNotification{} : all.back().notification;
    };
    battle().OnApplicationPause(true);
    EXPECT_EQ(chestReminder().delaySeconds, 60);
    battle().OnApplicationPause(false);
    EXPECT_TRUE(LocalNotifications::Get().Scheduled().empty());
    ASSERT_TRUE(Buy(ChestType::Small));
    ASSERT_TRUE(Opening().IsVisible());
    battle().OnApplicationPause(true);
    EXPECT_EQ(chestReminder().delaySeconds, 86400);
    EXPECT_EQ(chestReminder().text, "Come open it to see what's inside! \xF0\x9F\x98\x8E");
}

}  // namespace
}  // namespace ok::test
