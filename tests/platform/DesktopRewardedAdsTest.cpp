/*
 * Drives the simulated advert service frame by frame and compares the reports its listeners
 * receive. Asking for a placement or loading it starts a timed load, `Show` requests the advert,
 * and `Update` moves time on and delivers the reports, so nothing is heard between frames. The
 * fixture wires a recorder to a service with short, fixed timings, which lets each test state the
 * exact order of reports. The last test covers the process-wide service and how it is replaced.
 */
#include "platform/DesktopRewardedAds.h"

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/RewardedAds.h"

namespace ok {
namespace {

// Everything the service told its listener, in order.
struct Recorder {
    std::vector<std::string> reports;
    // The callbacks hold `this`, so the recorder must stay at its address for as long as the
    // service may report to it.
    RewardedAdsListener Listener() {
        return {[this](const std::string& p) { reports.push_back("ready " + p); },
                [this](const std::string& p) { reports.push_back("started " + p); },
                [this](const std::string& p, AdShowResult r) { reports.push_back(std::string("finished ") + p + " " + AdShowResultName(r)); },
                [this](const std::string& m) { reports.push_back("error " + m); }};
    }
};

class DesktopRewardedAdsTest : public ::testing::Test {
protected:
    // Half a second to load, three seconds to play, and skippable after one second. The listener
    // is added in the body, when `recorder`, declared after `ads`, already exists.
    DesktopRewardedAdsTest() : ads({0.5, 3.0, 1.0}) {
        ads.AddListener(recorder.Listener());
        ads.Initialize("", true);
    }
    // Frames of the main loop at 60 Hz.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: `Run(0.4)` makes 24 updates even if the product
        // falls just short of 24.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) ads.Update(1.0 / 60);
    }
    LogCapture log;
    DesktopRewardedAds ads;
    Recorder recorder;
};

TEST_F(DesktopRewardedAdsTest, AnAdvertLoadsPlaysItsCountdownAndFinishes) {
    EXPECT_FALSE(ads.IsReady("rewardedVideoIdleBonus"));  // asking starts the load
    Run(0.4);
    EXPECT_FALSE(ads.IsReady("rewardedVideoIdleBonus"));
    // 24 and 12 frames make 0.6 seconds, past the half second of loading.
    Run(0.2);
    EXPECT_TRUE(ads.IsReady("rewardedVideoIdleBonus"));
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"ready rewardedVideoIdleBonus"}));

    ads.Show("rewardedVideoIdleBonus");
    EXPECT_TRUE(recorder.reports.size() == 1) << "reports come from Update only";
    ads.Update(1.0 / 60);
    EXPECT_EQ(recorder.reports.back(), "started rewardedVideoIdleBonus");
    auto screen = ads.Screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->placement, "rewardedVideoIdleBonus");
    // The frame that starts the advert takes nothing off the countdown, so the full three seconds
    // are left.
    EXPECT_DOUBLE_EQ(screen->secondsLeft, 3.0);
    EXPECT_FALSE(screen->skippable);
    EXPECT_FALSE(ads.IsReady("rewardedVideoIdleBonus"));

    Run(1.5);
    EXPECT_TRUE(ads.Screen()->skippable);
    // 90 frames take off 1.5 seconds; the tolerance absorbs the rounding of 90 additions of 1/60.
    EXPECT_NEAR(ads.Screen()->secondsLeft, 1.5, 1e-9);
    Run(1.6);
    EXPECT_FALSE(ads.Screen());
    EXPECT_EQ(recorder.reports.back(), "finished rewardedVideoIdleBonus finished");
    // No one asks for the advert in between: the end of one starts loading the next by itself.
    Run(0.6);  // and the next one is on its way
    EXPECT_TRUE(ads.IsReady("rewardedVideoIdleBonus"));
}

TEST_F(DesktopRewardedAdsTest, SkippingWorksOnlyOnceTheButtonIsLive) {
    ads.Load("rewardedVideoRetry");
    Run(0.5);
    ads.Show("rewardedVideoRetry");
    ads.Update(1.0 / 60);
    EXPECT_FALSE(ads.Skip());
    Run(1.1);
    EXPECT_TRUE(ads.Skip());
    EXPECT_FALSE(ads.Screen());
    EXPECT_FALSE(ads.Skip());
    // A frame of no length is enough to deliver the report. The second `Skip`, with nothing on
    // screen, must not add another.
    ads.Update(0);
    EXPECT_EQ(recorder.reports,
              (std::vector<std::string>{"ready rewardedVideoRetry", "started rewardedVideoRetry", "finished rewardedVideoRetry skipped"}));
}

TEST_F(DesktopRewardedAdsTest, ShowingWhatCannotBeShownStillEndsInOneReport) {
    ads.Show("rewardedVideoDrone");  // not loaded yet
    ads.Update(0);
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"finished rewardedVideoDrone failed"}));

    DesktopRewardedAds cold;
    Recorder coldRecorder;
    cold.AddListener(coldRecorder.Listener());
    // A service that was never initialised reports an error and no "finished", so a caller waiting
    // for the result must listen for errors too.
    cold.Show("rewardedVideoDrone");
    cold.Update(1);
    EXPECT_EQ(coldRecorder.reports, (std::vector<std::string>{"error the advert service is not initialised"}));
}

TEST_F(DesktopRewardedAdsTest, ASecondShowWhileOneIsPlayingIsIgnored) {
    ads.Load("a");
    ads.Load("b");
    Run(0.5);
    ads.Show("a");
    ads.Show("b");
    // 186 frames: one starts "a", 180 play it, and the five left are too few to load it again, so
    // no second "ready a" appears. "b" is dropped, not queued, and stays ready.
    Run(3.1);
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"ready a", "ready b", "started a", "finished a finished"}));
    EXPECT_TRUE(ads.IsReady("b"));
    EXPECT_TRUE(log.Contains("\"b\" was not shown"));
}

TEST_F(DesktopRewardedAdsTest, ListenersMayShowAgainOrLeaveFromInsideAReport) {
    ads.Load("rewardedVideoDailyDeal");
    // Declared ahead of the call because the callback needs the id that `AddListener` returns only
    // afterwards; it is captured by reference and read when the report comes.
    int second = 0;
    std::vector<std::string> seen;
    second = ads.AddListener({nullptr, nullptr,
                              [&](const std::string& p, AdShowResult) {
                                  seen.push_back(p);
                                  ads.RemoveListener(second);
                                  ads.Show(p);  // not ready again yet: fails on the next frame
                              },
                              nullptr});
    Run(0.5);
    ads.Show("rewardedVideoDailyDeal");
    Run(3.1);
    // The failed second show does produce a report, but the removed listener no longer hears it;
    // the recorder does.
    EXPECT_EQ(seen, (std::vector<std::string>{"rewardedVideoDailyDeal"}));
    EXPECT_EQ(recorder.reports.back(), "finished rewardedVideoDailyDeal failed");
}

TEST(RewardedAdsTest, TheProcessServiceCanBeSwapped) {
    auto fake = std::make_shared<DesktopRewardedAds>(DesktopAdsOptions{0, 0.1, 0});
    RewardedAds::Set(fake);
    EXPECT_EQ(&RewardedAds::Get(), fake.get());
    // A null service puts a fresh, uninitialised one in place, so `Get` keeps returning a usable
    // reference and later tests do not meet the fake.
    RewardedAds::Set(nullptr);
    EXPECT_NE(&RewardedAds::Get(), fake.get());
    EXPECT_FALSE(RewardedAds::Get().IsInitialized());
}

}  // namespace
}  // namespace ok
