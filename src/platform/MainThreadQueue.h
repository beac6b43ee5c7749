#pragma once
// Work handed back to the main thread (finished HTTP answers). Any thread may Post;
// only the main loop calls RunPending, once per frame, so game code never sees a worker thread.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace ok {

class MainThreadQueue {
public:
    static MainThreadQueue& Get();

    void Post(std::function<void()> job);
    // Runs every job posted before the call; jobs posted meanwhile wait for the next call.
    std::size_t RunPending();
    std::size_t PendingCount() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
    std::vector<std::function<void()>> running_;
};

}  // namespace ok
