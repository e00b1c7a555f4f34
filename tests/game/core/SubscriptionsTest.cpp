/*
 * Checks that a Subscriptions object undoes exactly the registrations made through it, on signals
 * with different argument types: when cleared by hand, when cleared in the middle of a raise, and
 * when it goes out of scope. Both listeners write into one shared journal, so a single list shows
 * who ran and in what order. raiseBoth empties that list, raises each signal once and returns a
 * copy, while HandlerCount shows that the handlers are gone and not merely silent.
 */
#include "game/core/Subscriptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using Journal = std::vector<std::string>;

struct Listener {
    std::string name;
    Journal* journal;
    std::function<void()> onHandle;
    void Handle() {
        journal->push_back(name);
        if (onHandle) {
            // The hook is emptied before it runs, so it fires on the first Handle only; on the
            // second raise of the clearing test, a just journals its name.
            std::exchange(onHandle, nullptr)();
        }
    }
    void Take(int value) { journal->push_back(name + "=" + std::to_string(value)); }
};

class SubscriptionsTest : public ::testing::Test {
  protected:
    Journal journal;
    Listener a{"a", &journal, nullptr};
    Listener b{"b", &journal, nullptr};
    Signal<> tick;
    Signal<int> value;

    Journal raiseBoth() {
        journal.clear();
        tick.Raise();
        value.Raise(7);
        return journal;
    }
};

TEST_F(SubscriptionsTest, ClearUndoesOnlyTheOwnersRegistrationsOnEverySignal) {
    Subscriptions mine;
    tick.Subscribe(&b, &Listener::Handle);
    mine.add(tick, &a, &Listener::Handle);
    mine.add(value, &a, &Listener::Take);
    mine.add(tick, &a, &Listener::Handle);  // twice: runs twice, and both go
    EXPECT_EQ(raiseBoth(), (Journal{"b", "a", "a", "a=7"}));

    mine.clear();
    EXPECT_EQ(mine.size(), 0u);
    EXPECT_EQ(raiseBoth(), (Journal{"b"}));
    EXPECT_EQ(tick.HandlerCount(), 1u);
    EXPECT_EQ(value.HandlerCount(), 0u);
}

TEST_F(SubscriptionsTest, ClearingDuringARaiseKeepsTheSignalsContract) {
    // b is not reached yet when a clears b's subscriptions: this raise still calls b, the next does not.
    Subscriptions bs;
    tick.Subscribe(&a, &Listener::Handle);
    bs.add(tick, &b, &Listener::Handle);
    a.onHandle = [&] { bs.clear(); };
    EXPECT_EQ(raiseBoth(), (Journal{"a", "b"}));
    EXPECT_EQ(raiseBoth(), (Journal{"a"}));
}

TEST_F(SubscriptionsTest, AnOwnerGoneWithoutClearingLeavesNothingBehind) {
    {
        Subscriptions scoped;
        scoped.add(tick, &a, &Listener::Handle);
        scoped.add(value, &a, &Listener::Take);
    }
    EXPECT_EQ(tick.HandlerCount(), 0u);
    EXPECT_EQ(value.HandlerCount(), 0u);
}

}  // namespace
}  // namespace game
