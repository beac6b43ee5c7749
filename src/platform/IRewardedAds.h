#pragma once
// The rewarded-video advert service as the game sees it. Every report (ready, started, finished,
// error) reaches the listeners from Update(), which the main loop calls once per frame with the
// real frame time, so advert code never runs inside a Show() or on another thread.
#include <functional>
#include <optional>
#include <string>

namespace ok {

enum class AdShowResult { Failed, Skipped, Finished };

struct RewardedAdsListener {
    std::function<void(const std::string& placement)> onReady;
    std::function<void(const std::string& placement)> onStarted;
    std::function<void(const std::string& placement, AdShowResult result)> onFinished;
    std::function<void(const std::string& message)> onError;
};

// What the front end draws while an advert plays: a full-screen countdown with a skip button.
struct AdvertScreen {
    std::string placement;
    double secondsLeft = 0;
    double lengthSeconds = 0;
    bool skippable = false;  // the skip button is live
};

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual int AddListener(RewardedAdsListener listener) = 0;
    virtual void RemoveListener(int id) = 0;

    // Starts loading a placement; asking IsReady or Show about a placement loads it too.
    virtual void Load(const std::string& placement) = 0;
    virtual bool IsReady(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    // The player pressed skip; false (and nothing happens) while the advert cannot be skipped yet.
    virtual bool Skip() = 0;

    virtual void Update(double realDeltaSeconds) = 0;
    virtual std::optional<AdvertScreen> Screen() const = 0;  // none while no advert plays
};

const char* AdShowResultName(AdShowResult result);

}  // namespace ok
