/*
 * Holds callbacks until the frame loop drains those that are due. The mutex guards the list and
 * the sequence counter, and is held only while entries are moved in or out. Callbacks run after it
 * is released, so they may post, clear or ask for the pending count without deadlock.
 */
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
        // Splits off the due entries at the front; the later ones stay queued.
        auto firstLater = std::stable_partition(
            entries_.begin(), entries_.end(), [nowUnscaled](const Entry& e) { return e.due <= nowUnscaled; });
        due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(firstLater));
        entries_.erase(entries_.begin(), firstLater);
    }
    // The sequence number settles equal times: entries (due 2.0, seq 4), (1.5, 6) and (2.0, 5) run
    // as 6, 4, 5.
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& e : due) {
        e.callback();
    }
    return due.size();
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
