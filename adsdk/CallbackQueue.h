#pragma once

// SDK callbacks on their way to the frame-loop thread. An SDK posts a callback with the unscaled time at
// which it is due; the frame loop drains the queue once a frame and runs what is due there, in order of due
// time, then of posting. A callback posted while the queue drains waits for the next drain, so a zero delay
// never loops within a frame. Posting may happen on any thread (a real SDK binding posts from its own);
// callbacks only ever run on the draining thread.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace adsdk {

class CallbackQueue {
  public:
    void post(double dueUnscaled, std::function<void()> callback);
    // Runs every callback due at `nowUnscaled` that was posted before this call. Returns how many ran.
    std::size_t drain(double nowUnscaled);
    std::size_t pending() const;
    void clear();

  private:
    struct Entry {
        double due;
        std::uint64_t seq;
        std::function<void()> callback;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<Entry> spareDue_;  // kept between drains, so that a drain allocates nothing
    std::uint64_t nextSeq_ = 0;
};

}  // namespace adsdk
