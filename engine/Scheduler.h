#pragma once

// Delayed calls and delayed routines on scaled game time.
//
// Entries are never erased while the scheduler runs: a cancelled or finished entry is marked dead and the
// vectors are compacted after the run, so a callback may schedule, cancel or stop anything (its own
// component included) without invalidating the walk. Firing takes entries in order of due time, then of
// scheduling; an entry scheduled during a run waits for the next run, so a zero delay never loops within a
// frame. Firing a call or resuming a routine allocates nothing once the vectors have grown to their
// working size.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Component;

class Scheduler {
  public:
    using Callback = std::function<void()>;

    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A negative `repeatSeconds` fires once.
    void schedule(Component* owner, Callback call, float delaySeconds, float repeatSeconds = -1.0f);
    bool hasPendingCalls(const Component* owner) const;
    void cancelCalls(const Component* owner);

    void startRoutine(Component* owner, Routine routine);
    void stopRoutines(const Component* owner);
    std::size_t runningRoutines(const Component* owner) const;

    // Everything `owner` scheduled is dropped (the component is going away).
    void removeOwner(const Component* owner);

    // Fires every call and resumes every routine that is due.
    void run();

    // Used by the routine awaiters.
    void resumeAfter(Routine::Handle handle, float seconds);
    void resumeNextFrame(Routine::Handle handle);

    std::size_t pendingCallCount() const;

  private:
    struct Timer {
        Component* owner;
        Callback call;
        double due;
        double repeat;
        std::uint64_t seq;
        bool dead;
    };
    struct Waiter {
        Component* owner;
        Routine::Handle handle;
        double due;
        std::uint64_t wakeFrame;
        std::uint64_t seq;
        bool dead;
    };

    Timer* nextDueTimer(std::uint64_t seqLimit);
    Waiter* nextDueWaiter(std::uint64_t seqLimit);
    void resume(Routine::Handle handle);
    bool isDoomed(Routine::Handle handle) const;
    void killWaitersOf(Routine::Handle handle);
    void compact();

    const Time& time_;
    std::vector<Timer> timers_;
    std::vector<Waiter> waiters_;
    std::vector<Routine::Handle> running_;  // routines executing now, innermost last
    std::vector<Routine::Handle> doomed_;   // running routines that were stopped
    std::uint64_t nextSeq_ = 0;
    int runDepth_ = 0;
};

}  // namespace engine
