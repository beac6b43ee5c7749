// The login calendar in a played battle: each entry judges the day once, and a reward is paid
// once however quickly its tile is pressed.
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/actions/Actions.h"
#include "economy/Resources.h"
#include "engine/GameObject.h"
#include "meta/LoginStreakManager.h"
#include "platform/HttpClient.h"
#include "platform/IHttpClient.h"
#include "platform/LocalClock.h"
#include "platform/ManualLocalTimeProvider.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

// A time server that answers at once with the device's own time (so the two clocks agree), or
// is away.
class TimeServer final : public IHttpClient {
public:
    // The clock is shared, not copied, so advancing the device in a test moves the server's time
    // with it.
    explicit TimeServer(std::shared_ptr<ManualLocalTimeProvider> device) : device_(std::move(device)) {}
    // The callback runs inside Send, so a caller has its answer before Send returns. A time
    // request is counted even while the server is away, which lets a test tell "asked and got
    // nothing" from "not asked".
    void Send(const HttpRequestOptions& request, Callback onDone) override {
        const bool time = request.url.ends_with("/time");
        if (time) ++timeRequests;
        HttpResult result;
        result.status = time && up ? 200 : 404;
        result.body = time && up ? R"({"version":1,"timestamp":)" + std::to_string(device_->GetTime().UtcSeconds()) + "}" : "Not found.";
        if (result.status != 200) result.error = "HTTP/1.1 404 Not Found";
        if (onDone) onDone(result);
    }
    // Nothing is ever in flight, since Send has already answered.
    void WaitIdle() override {}

    bool up = true;
    int timeRequests = 0;

private:
    std::shared_ptr<ManualLocalTimeProvider> device_;
};

class LoginStreakInBattle : public BattleFixture {
protected:
    // The clock and the server must be in place before LoadBattle, because the login day is judged
    // while the battle loads.
    void SetUp() override {
        BattleFixture::SetUp();
        LocalClock::Set(device);
        HttpClient::Set(server);
    }
    void TearDown() override {
        BattleFixture::TearDown();
        HttpClient::Set(nullptr);
        LocalClock::Set(nullptr);
    }
    // Rewards can be collected only from an open calendar, so this runs the opening out until
    // IsOpen holds.
    void OpenCalendar() {
        Popup* calendar = UIManager::Get().GetLoginStreakPanel();
        ASSERT_NE(calendar, nullptr);
        calendar->Show();
        RunSeconds(0.5f);
        ASSERT_TRUE(calendar->IsOpen());
    }
    // An index of -1 means the ordinary day tile, and 0 to 3 are the four tiles of day seven.
    ActionCheck Collect(int index) { return battle().GetActions().Do(ActionKind::CollectLoginReward, {.value = index}); }

    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(1'600'000'000, 0);
    // Must stay declared after device: members are initialised in declaration order, and the
    // server takes its pointer from device.
    std::shared_ptr<TimeServer> server = std::make_shared<TimeServer>(device);
};

TEST_F(LoginStreakInBattle, TheFirstEntryIsDayOneAndItsRewardIsPaidOnceForTwoPressesInOneFrame) {
    LoadBattle();
    const LoginStreakManager& streak = LoginStreakManager::Get();
    EXPECT_EQ(streak.GetDay(), 1);
    EXPECT_FALSE(streak.WaitingForServer());
    EXPECT_FALSE(Collect(-1)) << "the calendar is not open";
    OpenCalendar();
    const uint64_t before = Resources::Get().Hard;
    EXPECT_TRUE(Collect(-1));
    // No frame runs between the two calls, so the first one must have marked the reward as taken
    // by the time it returns.
    const ActionCheck again = Collect(-1);
    EXPECT_FALSE(again);
    EXPECT_EQ(again.refusal, Refusal::NothingToClaim);
    EXPECT_EQ(Resources::Get().Hard, before + 5);
    EXPECT_FALSE(Collect(0)) << "a day-7 tile on day 1";
    EXPECT_EQ(streak.CollectedThisSession(), 1);
}

TEST_F(LoginStreakInBattle, TheFourRewardsOfDaySevenEachPayOnce) {
    // The saved login is 1600000000 - 86400, exactly one day before the device clock, so day 6
    // moves on to day 7. The collected_today mark belongs to day 6 and must not block the new
    // tiles. The save has to be written before the battle loads it.
    data_.Write("login_streak", R"({"version":2,"last_login_timestamp":1599913600,"day":6,"collected_today":true,)"
                                R"("collectedDaySevenIndex0":false,"collectedDaySevenIndex1":false,)"
                                R"("collectedDaySevenIndex2":false,"collectedDaySevenIndex3":false})");
    LoadBattle();
    ASSERT_EQ(LoginStreakManager::Get().GetDay(), 7);
    OpenCalendar();
    const uint64_t before = Resources::Get().Hard;
    EXPECT_TRUE(Collect(1));
    EXPECT_FALSE(Collect(1));
    EXPECT_FALSE(Collect(-1)) << "the day tile on a cycle's last day";
    EXPECT_TRUE(Collect(2));
    EXPECT_FALSE(Collect(2));
    // Tiles 1 and 2 pay 25 together, and the refused presses in between add nothing.
    EXPECT_EQ(Resources::Get().Hard, before + 25);
    // Tiles 0 and 3 are still unclaimed.
    EXPECT_TRUE(LoginStreakManager::Get().RewardWaiting());
    EXPECT_FALSE(Collect(4));
    EXPECT_FALSE(Collect(-2));
}

TEST_F(LoginStreakInBattle, EachVisitAsksTheServerOnceAndAServerAwayKeepsTheDay) {
    LoadBattle();
    OpenCalendar();
    ASSERT_TRUE(Collect(-1));
    UIManager::Get().GetLoginStreakPanel()->HideWithoutTriggeringAnimation();
    // Back the next day with the server away: day 1 stays, and it is judged again on the next visit.
    battle().OnApplicationPause(true);
    device->Advance(86400);
    // Set before the return to the app, because the server answers, or fails, within that very
    // call.
    server->up = false;
    battle().OnApplicationPause(false);
    // Read after the first resume, so that visit's own request is already in the count and only an
    // extra one would change it.
    const int asked = server->timeRequests;
    battle().OnApplicationPause(false);  // the same visit reported twice
    RunSeconds(0.1f);
    EXPECT_EQ(server->timeRequests, asked);
    EXPECT_EQ(LoginStreakManager::Get().GetDay(), 1);
    EXPECT_FALSE(LoginStreakManager::Get().WaitingForServer());
    // A pause has to come first for the next resume to count as a new visit.
    battle().OnApplicationPause(true);
    server->up = true;
    battle().OnApplicationPause(false);
    RunSeconds(0.1f);
    // The clock moved on by one day only, so the second visit makes it day 2, not day 3: the visit
    // without a server neither advanced the streak nor broke it.
    EXPECT_EQ(LoginStreakManager::Get().GetDay(), 2);
    EXPECT_TRUE(LoginStreakManager::Get().IsNewDay());
}

}  // namespace
}  // namespace ok::test
