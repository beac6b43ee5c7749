#pragma once
// Adverts on the desktop: a short full-screen countdown that the player may skip after a moment.
// Time only moves through Update(), so a headless run (or a test) decides how fast adverts play.
#include <map>
#include <vector>

#include "platform/IRewardedAds.h"

namespace ok {

struct DesktopAdsOptions {
    double loadSeconds = 0.5;            // from asking for a placement to it being ready
    double lengthSeconds = 5.0;          // how long the countdown runs
    double skippableAfterSeconds = 2.0;  // the skip button comes alive after this much
};

class DesktopRewardedAds final : public IRewardedAds {
public:
    explicit DesktopRewardedAds(DesktopAdsOptions options = {});

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    int AddListener(RewardedAdsListener listener) override;
    void RemoveListener(int id) override;

    void Load(const std::string& placement) override;
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement) override;
    bool Skip() override;

    void Update(double realDeltaSeconds) override;
    std::optional<AdvertScreen> Screen() const override;

    const DesktopAdsOptions& Options() const { return options_; }

    // Tests and scripts: a placement held ready or not ready whatever its loading says (none:
    // loading decides again), and a service error reported at the next update (ending the advert
    // on screen, which then reports no end of its own).
    void ForceReady(const std::string& placement, std::optional<bool> ready);
    void ReportError(const std::string& message);
    bool TestMode() const { return testMode_; }

private:
    enum class Report { Ready, Started, Finished, Error };
    struct Pending {
        Report report;
        std::string placement;  // the message, for an error
        AdShowResult result = AdShowResult::Failed;
    };
    struct Playing {
        std::string placement;
        double elapsed = 0;
        bool startedReported = false;
    };

    void End(AdShowResult result);
    void Dispatch(std::vector<Pending>& reports);

    DesktopAdsOptions options_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::map<std::string, double> loading_;  // placement -> seconds until ready
    std::map<std::string, bool> ready_;
    std::map<std::string, bool> forcedReady_;
    std::optional<Playing> playing_;
    std::vector<Pending> pending_;
    std::vector<Pending> dispatching_;
    std::map<int, RewardedAdsListener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace ok
