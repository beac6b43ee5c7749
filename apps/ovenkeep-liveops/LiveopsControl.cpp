/*
 * Keeps the adjustable clock, the per-path rules and the request counts behind one mutex, so a
 * test can change them while workers read them. The clock is either a frozen value or the source
 * plus an offset, and each setter clamps what it stores so that later sums stay far from overflow.
 * Rules and counts are capped maps keyed by path.
 */
#include "LiveopsControl.h"

#include <algorithm>
#include <chrono>

namespace ok {

namespace {
std::int64_t Bounded(std::int64_t seconds) {
    return std::clamp(seconds, -LiveopsControl::kFarthest, LiveopsControl::kFarthest);
}
}  // namespace

// Runs with mutex_ held, so a time source must not call back into this object: the mutex is not
// recursive.
std::int64_t LiveopsControl::SourceNow() const {
    if (source_) return source_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void LiveopsControl::SetTimeSource(std::function<std::int64_t()> source) {
    std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

void LiveopsControl::SetTimeOffset(std::int64_t seconds) {
    std::lock_guard lock(mutex_);
    offset_ = Bounded(seconds);
}

void LiveopsControl::ShiftTime(std::int64_t seconds) {
    std::lock_guard lock(mutex_);
    seconds = Bounded(seconds);
    // A frozen clock moves its held value and keeps offset_ as it was. Frozen at 5000, a shift of
    // 60 makes it read 5060.
    if (frozen_) *frozen_ = Bounded(*frozen_ + seconds);
    else offset_ = Bounded(offset_ + seconds);
}

void LiveopsControl::SetTimeTo(std::int64_t at) {
    std::lock_guard lock(mutex_);
    frozen_.reset();
    // With the source at 1000 and at = 5000 the offset becomes 4000, so ten seconds later the
    // clock reads 5010.
    offset_ = Bounded(Bounded(at) - SourceNow());
}

void LiveopsControl::Freeze(std::int64_t at) {
    std::lock_guard lock(mutex_);
    frozen_ = Bounded(at);
}

void LiveopsControl::Unfreeze() {
    std::lock_guard lock(mutex_);
    if (!frozen_) return;
    // Frozen at 5000 with the source now at 1200, the offset becomes 3800, so the clock goes on
    // from 5000 without a jump.
    offset_ = Bounded(*frozen_ - SourceNow());
    frozen_.reset();
}

std::int64_t LiveopsControl::Now() const {
    std::lock_guard lock(mutex_);
    return frozen_ ? *frozen_ : SourceNow() + offset_;
}

bool LiveopsControl::IsControllablePath(std::string_view path) {
    if (path.empty() || path.front() != '/' || path.size() > kLongestPath) return false;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

bool LiveopsControl::IsLoopbackPeer(std::string_view address) {
    // The last form is an IPv4 loopback client seen through an IPv6 socket.
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

bool LiveopsControl::SetRule(std::string_view path, LiveopsRule rule) {
    if (!IsControllablePath(path)) return false;
    std::lock_guard lock(mutex_);
    // Replacing a rule needs no free slot, so it works even when the table is full.
    if (auto it = rules_.find(path); it != rules_.end()) {
        it->second = std::move(rule);
        return true;
    }
    if (rules_.size() >= kMostRules) return false;
    rules_.emplace(std::string(path), std::move(rule));
    return true;
}

void LiveopsControl::ClearRule(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (auto it = rules_.find(path); it != rules_.end()) rules_.erase(it);
}

void LiveopsControl::ClearRules() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

std::optional<LiveopsRule> LiveopsControl::RuleFor(std::string_view path) const {
    std::lock_guard lock(mutex_);
    if (auto it = rules_.find(path); it != rules_.end()) return it->second;
    return std::nullopt;
}

void LiveopsControl::Count(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (auto it = counts_.find(path); it != counts_.end()) {
        ++it->second;
    } else if (counts_.size() < kMostCountedPaths && IsControllablePath(path)) {
        counts_.emplace(std::string(path), 1);
    } else {
        // A new path beyond the cap, or one that is not controllable, lands here. The shared key
        // has no leading slash, so it cannot be mistaken for a controllable path.
        ++counts_[std::string(kOtherPaths)];
    }
}

std::map<std::string, std::uint64_t> LiveopsControl::Counts() const {
    std::lock_guard lock(mutex_);
    return {counts_.begin(), counts_.end()};
}

std::uint64_t LiveopsControl::CountOf(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

void LiveopsControl::ResetCounts() {
    std::lock_guard lock(mutex_);
    counts_.clear();
}

}  // namespace ok
