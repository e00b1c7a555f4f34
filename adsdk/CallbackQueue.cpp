#include "adsdk/CallbackQueue.h"

#include <algorithm>

namespace adsdk {

void CallbackQueue::post(double dueUnscaled, std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    entries_.push_back({dueUnscaled, nextSeq_++, std::move(callback)});
}

std::size_t CallbackQueue::drain(double nowUnscaled) {
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex_);
        // Most frames nothing is due: then nothing is moved (nor allocated).
        if (std::none_of(entries_.begin(), entries_.end(),
                         [nowUnscaled](const Entry& e) { return e.due <= nowUnscaled; })) {
            return 0;
        }
        // The due ones move out in order, the rest close up in order, into the room the last drain left.
        due = std::move(spareDue_);
        due.clear();
        auto kept = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due <= nowUnscaled) {
                due.push_back(std::move(*it));
            } else {
                if (kept != it) {
                    *kept = std::move(*it);
                }
                ++kept;
            }
        }
        entries_.erase(kept, entries_.end());
    }
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& e : due) {
        e.callback();
    }
    const std::size_t count = due.size();
    due.clear();
    std::lock_guard lock(mutex_);
    spareDue_ = std::move(due);
    return count;
}

std::size_t CallbackQueue::pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void CallbackQueue::clear() {
    // Declared outside the locked block so that the callbacks, and whatever they captured, are
    // destroyed after the mutex is released. A destructor that posts here would otherwise
    // deadlock.
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
    }
}

}  // namespace adsdk
