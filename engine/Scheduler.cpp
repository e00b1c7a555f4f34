/*
 * Holds two lists, timed calls and suspended routines, and fires what is due from both in run(),
 * calls first. A routine executes inside startRoutine up to its first wait; the awaiters at the
 * end then park its handle in waiters_, and run() hands it back to resume(). One counter,
 * nextSeq_, numbers the entries of both lists: it breaks ties between equal due times and marks
 * where the current run stops. Due times are compared with the shared clock, which this code reads
 * and never advances.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {

// A live waiter owns its suspended coroutine frame, so the frame is freed here. Every place that
// marks a waiter dead also clears its handle.
Scheduler::~Scheduler() {
    for (auto& w : waiters_) {
        if (!w.dead && w.handle) {
            w.handle.destroy();
        }
    }
}

void Scheduler::schedule(Component* owner, Callback call, float delaySeconds, float repeatSeconds) {
    // A negative delay counts as zero: at time 10, a delay of -2 gives due 10. A repeat of 0 still
    // repeats; only a negative one is stored as the fire-once mark.
    timers_.push_back(Timer{owner, std::move(call), time_.time + std::max(0.0f, delaySeconds),
                            repeatSeconds < 0.0f ? -1.0 : static_cast<double>(repeatSeconds), nextSeq_++,
                            false});
}

bool Scheduler::hasPendingCalls(const Component* owner) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [owner](const Timer& t) { return !t.dead && t.owner == owner; });
}

void Scheduler::cancelCalls(const Component* owner) {
    for (auto& t : timers_) {
        if (t.owner == owner) {
            t.dead = true;
        }
    }
    // Inside a run the entries must stay in place, because run() returns to its timer by index
    // after the call.
    if (runDepth_ == 0) {
        compact();
    }
}

std::size_t Scheduler::pendingCallCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

void Scheduler::startRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) {
        return;
    }
    // Both fields must be set before the first resume, since the awaiters read them as soon as the
    // routine waits.
    h.promise().scheduler = this;
    h.promise().owner = owner;
    resume(h);
}

void Scheduler::stopRoutines(const Component* owner) {
    for (auto& w : waiters_) {
        if (!w.dead && w.owner == owner) {
            w.dead = true;
            w.handle.destroy();
            w.handle = {};
        }
    }
    // A routine of this owner that is executing right now is destroyed once it suspends or ends.
    for (auto h : running_) {
        // A frame cannot be destroyed while it executes. The isDoomed test keeps a handle from
        // being listed twice, as resume() erases just one entry.
        if (h.promise().owner == owner && !isDoomed(h)) {
            doomed_.push_back(h);
        }
    }
    // startRoutine can execute a routine outside run(), with runDepth_ at 0, so running_ is
    // checked as well.
    if (runDepth_ == 0 && running_.empty()) {
        compact();
    }
}

// Counts suspended routines only; one that is executing has no live waiter and is left out.
std::size_t Scheduler::runningRoutines(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(
        waiters_.begin(), waiters_.end(), [owner](const Waiter& w) { return !w.dead && w.owner == owner; }));
}

void Scheduler::removeOwner(const Component* owner) {
    cancelCalls(owner);
    stopRoutines(owner);
}

void Scheduler::resumeAfter(Routine::Handle handle, float seconds) {
    waiters_.push_back(
        Waiter{handle.promise().owner, handle, time_.time + std::max(0.0f, seconds), 0, nextSeq_++, false});
}

void Scheduler::resumeNextFrame(Routine::Handle handle) {
    // The infinitely early due time sorts frame waits ahead of timed ones, in scheduling order
    // among themselves. A wait made in frame 7 wakes in frame 8.
    waiters_.push_back(Waiter{handle.promise().owner, handle, -std::numeric_limits<double>::infinity(),
                              time_.frameCount + 1, nextSeq_++, false});
}

bool Scheduler::isDoomed(Routine::Handle handle) const {
    return std::find(doomed_.begin(), doomed_.end(), handle) != doomed_.end();
}

void Scheduler::killWaitersOf(Routine::Handle handle) {
    for (auto& w : waiters_) {
        if (!w.dead && w.handle == handle) {
            w.dead = true;
            w.handle = {};
        }
    }
}

void Scheduler::resume(Routine::Handle handle) {
    running_.push_back(handle);
    handle.resume();
    running_.pop_back();
    if (isDoomed(handle)) {
        doomed_.erase(std::find(doomed_.begin(), doomed_.end(), handle));
        // The stopped routine may have queued a new wait before it suspended; that entry must die
        // first, or run() would later resume a destroyed frame.
        killWaitersOf(handle);
        handle.destroy();
    } else if (handle.done()) {
        handle.destroy();
    }
}

Scheduler::Timer* Scheduler::nextDueTimer(std::uint64_t seqLimit) {
    Timer* best = nullptr;
    for (auto& t : timers_) {
        if (t.dead || t.seq >= seqLimit || t.due > time_.time) {
            continue;
        }
        if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) {
            best = &t;
        }
    }
    return best;
}

Scheduler::Waiter* Scheduler::nextDueWaiter(std::uint64_t seqLimit) {
    Waiter* best = nullptr;
    for (auto& w : waiters_) {
        // A nonzero wakeFrame means a frame wait, and then the clock time is ignored.
        bool due = w.wakeFrame != 0 ? time_.frameCount >= w.wakeFrame : w.due <= time_.time;
        if (w.dead || w.seq >= seqLimit || !due) {
            continue;
        }
        if (!best || w.due < best->due || (w.due == best->due && w.seq < best->seq)) {
            best = &w;
        }
    }
    return best;
}

void Scheduler::run() {
    ++runDepth_;
    const std::uint64_t seqLimit = nextSeq_;
    while (Timer* t = nextDueTimer(seqLimit)) {
        const std::size_t index = static_cast<std::size_t>(t - timers_.data());
        // Moved out of the entry so that the callable stays put if scheduling from inside the call
        // reallocates timers_.
        Callback call = std::move(t->call);
        if (t->repeat < 0.0) {
            t->dead = true;
            call();
        } else {
            // Re-arm before calling, so a cancel from inside the call sticks; at most once per run.
            t->due += std::max(t->repeat, 1e-6);
            // Missed repeats are dropped, not made up. With due 1.0, repeat 0.5 and time 3.2, the
            // next due time is 3.7; at time 1.1 it is 1.5, which keeps the rhythm.
            if (t->due <= time_.time) {
                t->due = time_.time + std::max(t->repeat, 1e-6);
            }
            t->seq = nextSeq_++;
            const std::uint64_t seq = t->seq;
            call();
            Timer& again = timers_[index];  // the vector may have grown, never shrunk, during the call
            // The callable goes back only if the entry was neither cancelled nor re-armed during
            // the call.
            if (!again.dead && again.seq == seq) {
                again.call = std::move(call);
            }
        }
    }
    while (Waiter* w = nextDueWaiter(seqLimit)) {
        Routine::Handle h = w->handle;
        // Retired before resuming, so that stopRoutines called from the routine finds it in
        // running_ and does not destroy it through this entry.
        w->dead = true;
        w->handle = {};
        resume(h);
    }
    --runDepth_;
    if (runDepth_ == 0) {
        compact();
    }
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                  timers_.end());
    waiters_.erase(std::remove_if(waiters_.begin(), waiters_.end(), [](const Waiter& w) { return w.dead; }),
                   waiters_.end());
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    assert(h.promise().scheduler && "a routine must be started with startRoutine");
    h.promise().scheduler->resumeAfter(h, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    assert(h.promise().scheduler && "a routine must be started with startRoutine");
    h.promise().scheduler->resumeNextFrame(h);
}

}  // namespace engine
