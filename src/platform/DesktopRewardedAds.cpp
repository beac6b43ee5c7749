/*
 * Runs a stand-alone advert service as a small state machine whose countdowns are advanced by
 * Update. Show, Skip and ReportError change the state and queue reports in pending_; listeners
 * hear of them when the next Update ends in Dispatch. A placement moves from loading_ to ready_
 * when its countdown runs out, to playing_ through Show, and back to loading_ when the advert
 * ends. Initialize has to come first: until then the load countdowns stand still and no placement
 * counts as ready.
 */
#include "platform/DesktopRewardedAds.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace ok {

namespace {
// Frame times are sums of fractions such as 1/60 that binary floats cannot hold exactly: thirty
// frames of 1/60 s leave a residue of about 1e-16 s. Such residues count as "the time is up".
constexpr double kTimeSlack = 1e-9;
bool Reached(double elapsed, double limit) { return elapsed + kTimeSlack >= limit; }
}  // namespace

DesktopRewardedAds::DesktopRewardedAds(DesktopAdsOptions options) : options_(options) {
    // Negative, NaN and infinite settings fall back to the defaults. Zero is kept: with
    // loadSeconds 0 a placement becomes ready at the next Update after Initialize.
    auto sane = [](double v, double fallback) { return std::isfinite(v) && v >= 0 ? v : fallback; };
    options_.loadSeconds = sane(options_.loadSeconds, 0.5);
    options_.lengthSeconds = sane(options_.lengthSeconds, 5.0);
    options_.skippableAfterSeconds = sane(options_.skippableAfterSeconds, 2.0);
}

void DesktopRewardedAds::Initialize(const std::string& gameId, bool testMode) {
    // A repeated call must not reach the loop below, which would restart countdowns already
    // running.
    if (initialized_) return;
    initialized_ = true;
    testMode_ = testMode;
    Log::Info(std::string("Rewarded adverts ready (desktop countdown") + (gameId.empty() ? ", no game id" : "") +
              (testMode ? ", test mode" : "") + ").");
    // Placements asked about before the service was up start loading now.
    for (auto& [placement, left] : loading_) left = options_.loadSeconds;
}

int DesktopRewardedAds::AddListener(RewardedAdsListener listener) {
    // Ids count up and are not reused, so an old id cannot remove a later listener.
    int id = nextListenerId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void DesktopRewardedAds::RemoveListener(int id) { listeners_.erase(id); }

void DesktopRewardedAds::Load(const std::string& placement) {
    // A load under way keeps the time it has already served. Looking up an unknown placement in
    // ready_ adds it as not ready.
    if (placement.empty() || ready_[placement] || loading_.count(placement)) return;
    loading_[placement] = options_.loadSeconds;
}

bool DesktopRewardedAds::IsReady(const std::string& placement) {
    // Asking also starts a load, so a caller that merely polls still gets its advert in time.
    Load(placement);
    // A forced value overrides the loading state, but not the need for Initialize.
    if (const auto forced = forcedReady_.find(placement); forced != forcedReady_.end()) return initialized_ && forced->second;
    return initialized_ && ready_[placement];
}

void DesktopRewardedAds::ForceReady(const std::string& placement, std::optional<bool> ready) {
    if (ready) forcedReady_[placement] = *ready;
    else forcedReady_.erase(placement);
}

void DesktopRewardedAds::ReportError(const std::string& message) {
    if (playing_) {
        // This does the clean-up of End by hand, because End would also queue a Finished report.
        loading_[playing_->placement] = options_.loadSeconds;
        playing_.reset();
    }
    pending_.push_back({Report::Error, message, AdShowResult::Failed});
}

void DesktopRewardedAds::Show(const std::string& placement) {
    if (!initialized_) {
        pending_.push_back({Report::Error, "the advert service is not initialised", AdShowResult::Failed});
        return;
    }
    if (playing_) {
        Log::Warning("An advert is already showing; \"" + placement + "\" was not shown.");
        return;
    }
    if (!IsReady(placement)) {
        // The refusal is reported as an end with Failed, so a caller waiting for onFinished still
        // hears back.
        pending_.push_back({Report::Finished, placement, AdShowResult::Failed});
        return;
    }
    // The loaded advert is used up here. A forced value is left alone and keeps answering IsReady.
    ready_[placement] = false;
    playing_ = Playing{placement, 0, false};
}

bool DesktopRewardedAds::Skip() {
    if (!playing_ || !Reached(playing_->elapsed, options_.skippableAfterSeconds)) return false;
    End(AdShowResult::Skipped);
    return true;
}

void DesktopRewardedAds::End(AdShowResult result) {
    std::string placement = std::move(playing_->placement);
    // With a skippable time of 0, Skip can succeed before the first Update; Started is queued here
    // so that it still precedes Finished.
    if (!playing_->startedReported) pending_.push_back({Report::Started, placement, AdShowResult::Failed});
    playing_.reset();
    pending_.push_back({Report::Finished, placement, result});
    // Like a real service, the next advert for the placement starts loading at once.
    loading_[placement] = options_.loadSeconds;
}

void DesktopRewardedAds::Update(double realDeltaSeconds) {
    // A bad or negative frame time counts as zero: no timer runs backwards, and queued reports
    // still go out.
    double dt = std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0 ? realDeltaSeconds : 0;
    if (initialized_) {
        for (auto it = loading_.begin(); it != loading_.end();) {
            it->second -= dt;
            if (!Reached(0, it->second)) {
                ++it;
                continue;
            }
            ready_[it->first] = true;
            pending_.push_back({Report::Ready, it->first, AdShowResult::Failed});
            it = loading_.erase(it);
        }
    }
    if (playing_) {
        if (!playing_->startedReported) {
            // The first frame of an advert only puts it on screen; its time runs from the next one.
            playing_->startedReported = true;
            pending_.push_back({Report::Started, playing_->placement, AdShowResult::Failed});
        } else {
            playing_->elapsed += dt;
            // With the default 5 s and updates of 1 s, the first update reports Started, the next
            // five bring elapsed to 5.0, and so the sixth ends the advert.
            if (Reached(playing_->elapsed, options_.lengthSeconds)) End(AdShowResult::Finished);
        }
    }
    Dispatch(pending_);
}

void DesktopRewardedAds::Dispatch(std::vector<Pending>& reports) {
    if (reports.empty()) return;
    // Listeners may show another advert or remove themselves while being told.
    dispatching_.swap(reports);
    // The callbacks are copied, so changes to listeners_ cannot disturb the loop: a listener
    // removed meanwhile still hears this round, an added one starts with the next. Reports queued
    // by callbacks land in pending_, emptied by the swap, and wait for the next Update.
    std::vector<RewardedAdsListener> listeners;
    listeners.reserve(listeners_.size());
    for (auto& [id, l] : listeners_) listeners.push_back(l);
    for (auto& r : dispatching_) {
        for (auto& l : listeners) {
            switch (r.report) {
                case Report::Ready: if (l.onReady) l.onReady(r.placement); break;
                case Report::Started: if (l.onStarted) l.onStarted(r.placement); break;
                case Report::Finished: if (l.onFinished) l.onFinished(r.placement, r.result); break;
                case Report::Error: if (l.onError) l.onError(r.placement); break;
            }
        }
    }
    dispatching_.clear();
}

std::optional<AdvertScreen> DesktopRewardedAds::Screen() const {
    if (!playing_) return std::nullopt;
    AdvertScreen s;
    s.placement = playing_->placement;
    s.lengthSeconds = options_.lengthSeconds;
    s.secondsLeft = std::max(0.0, options_.lengthSeconds - playing_->elapsed);
    s.skippable = Reached(playing_->elapsed, options_.skippableAfterSeconds);
    return s;
}

}  // namespace ok
