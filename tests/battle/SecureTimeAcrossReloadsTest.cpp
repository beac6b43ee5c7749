// The session's secure clock is made by the first battle and asks the time server once: scene
// reloads (travel, prestige, a wave skip) keep its anchor and send nothing again, and the
// battle reads the once-a-day rewards' documents at set-up.
#include <map>
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/MainScene.h"
#include "engine/MainLoop.h"
#include "engine/SceneManager.h"
#include "platform/IHttpClient.h"
#include "platform/LocalClock.h"
#include "platform/ManualLocalTimeProvider.h"
#include "time/SecureTimeProvider.h"
#include "time/timers/EventTimerStorages.h"

namespace ok::test {
namespace {

// A time server at 2020-09-13 12:26:40 that answers at once and counts what it was asked, by path.
class CountingTimeServer final : public IHttpClient {
public:
    void Send(const HttpRequestOptions& request, Callback onDone) override {
        const std::string path = request.url.substr(request.url.find('/', request.url.find("//") + 2));
        ++requests[path];
        HttpResult result;
        result.status = path == "/time" ? 200 : 404;
        result.body = path == "/time" ? R"({"version":1,"timestamp":1600000000})" : "Not found.";
        if (result.status != 200) result.error = "HTTP/1.1 404 Not Found";
        if (onDone) onDone(result);
    }
    void WaitIdle() override {}

    std::map<std::string, int> requests;
};

class SecureTimeAcrossReloads : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        HttpClient::Set(server);
        LocalClock::Set(device);
    }
    void TearDown() override {
        BattleFixture::TearDown();
        HttpClient::Set(nullptr);
        LocalClock::Set(nullptr);
    }

    std::shared_ptr<CountingTimeServer> server = std::make_shared<CountingTimeServer>();
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(1'500'000'000, 0);
};

// The session's clock asks once; each battle's shop asks once for each of its four daily offers,
// and its challenges popup once for its day's reset.
constexpr int kBattleTimers = 4 + 1;
const std::map<std::string, int> kColdStart{
    {"/okp/event_1.json", 1}, {"/okp/version_android.txt", 1}, {"/time", 1 + kBattleTimers}};
const std::map<std::string, int> kAfterReload{
    {"/okp/event_1.json", 1}, {"/okp/version_android.txt", 1}, {"/time", 1 + 2 * kBattleTimers}};

TEST_F(SecureTimeAcrossReloads, OneRequestForTheWholeSessionAndTheAnchorKept) {
    data_.Write("data3shophard", R"({"version":1,"smallLootBoxClaimTimestamp":1599999000})");
    Battle& first = LoadBattle();
    ASSERT_NE(first.GetEventTimerStorages(), nullptr);
    EXPECT_EQ(first.GetEventTimerStorages()->shopSmallLootBoxHard.GetShopSmallLootBoxClaimTime()->UtcSeconds(),
              1'599'999'000);
    EXPECT_FALSE(first.GetEventTimerStorages()->shopSmallLootBox.GetShopSmallLootBoxClaimTime());
    SecureTime* clock = SecureTimeProvider::Get();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->HasServerTime());
    // A cold start asks for the time, the special event and the latest version, each once (and
    // the shop for its offers and the challenges popup for its reset).
    EXPECT_EQ(server->requests, kColdStart);

    RunSeconds(1.0f);
    device->Advance(60);
    // The new battle may well sit where the old one did: the scene's serial tells them apart.
    const uint64_t firstScene = SceneManager::Get().ActiveSerial();
    SceneManager::Get().LoadScene(MainScene::Name);
    MainLoop::Tick(1.0f / 60.0f);
    ASSERT_NE(MainScene::ActiveBattle(), nullptr);
    ASSERT_NE(SceneManager::Get().ActiveSerial(), firstScene);
    EXPECT_EQ(SecureTimeProvider::Get(), clock);
    EXPECT_EQ(SecureTimeProvider::Now().UtcSeconds(), 1'600'000'060);
    EXPECT_EQ(server->requests, kAfterReload);
}

}  // namespace
}  // namespace ok::test
