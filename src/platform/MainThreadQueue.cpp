/*
 * Collects jobs under a lock and runs them in posting order outside it, so a job may itself Post.
 */
#include "platform/MainThreadQueue.h"

namespace ok {

MainThreadQueue& MainThreadQueue::Get() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::RunPending() {
    {
        std::lock_guard lock(mutex_);
        if (jobs_.empty()) return 0;
        // running_ is empty here, so jobs_ starts afresh. A job must not call RunPending, which
        // would swap the list being walked.
        running_.swap(jobs_);
    }
    std::size_t n = running_.size();
    for (auto& job : running_) job();
    running_.clear();
    return n;
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

}  // namespace ok
