/*
 * Pins down two small building blocks: a queue of timed callbacks run by drain, and an event whose
 * handlers live only as long as their owner. The tests record what ran in a local list or counter,
 * then compare it with the expected order.
 */
#include "adsdk/CallbackQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adsdk/Event.h"

namespace adsdk {
namespace {

TEST(CallbackQueueTest, RunsWhatIsDueInOrderOfDueTimeThenOfPosting) {
    CallbackQueue queue;
    std::vector<std::string> ran;
    queue.post(2.0, [&] { ran.push_back("b@2"); });
    queue.post(1.0, [&] { ran.push_back("a@1"); });
    queue.post(2.0, [&] { ran.push_back("c@2"); });
    queue.post(3.0, [&] { ran.push_back("d@3"); });

    EXPECT_EQ(queue.drain(0.5), 0u);
    // The limit is inclusive: both callbacks due at exactly 2.0 run, so 1.0, 2.0 and 2.0 make
    // three and only 3.0 stays pending.
    EXPECT_EQ(queue.drain(2.0), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a@1", "b@2", "c@2"}));
    EXPECT_EQ(queue.pending(), 1u);
}

TEST(CallbackQueueTest, ACallbackPostedWhileDrainingWaitsForTheNextDrain) {
    CallbackQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // The new callback is already due, so a drain that also took work posted during it would
        // never return.
        queue.post(0.0, again);
    };
    queue.post(0.0, again);
    queue.drain(1.0);
    EXPECT_EQ(runs, 1);
    queue.drain(1.0);
    EXPECT_EQ(runs, 2);
    queue.clear();
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(EventTest, HandlersOfAGoneOwnerAreSkippedAndAYesNoEventAnswersNoWhenAnyoneDoes) {
    Event<bool(int)> ask;
    // The char is never read; the shared_ptr only serves as a lifetime for the event to watch.
    auto alive = std::make_shared<char>(0);
    auto gone = std::make_shared<char>(0);
    std::vector<int> heard;
    ask.subscribe(alive, [&](int v) {
        heard.push_back(v);
        return true;
    });
    ask.subscribe(gone, [&](int) {
        ADD_FAILURE() << "called after its owner went";
        return false;
    });
    gone.reset();
    EXPECT_TRUE(ask.raise(1));
    EXPECT_EQ(ask.size(), 1u);

    auto refuses = std::make_shared<char>(0);
    ask.subscribe(refuses, [](int) { return false; });
    EXPECT_FALSE(ask.raise(2));
    EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "every handler still hears it";
}

TEST(EventTest, AHandlerMayUnsubscribeItsOwnerDuringARaise) {
    Event<void()> e;
    auto owner = std::make_shared<char>(0);
    int calls = 0;
    e.subscribe(owner, [&] {
        ++calls;
        // Both handlers share this owner, so the second is unsubscribed before its turn, yet still
        // runs in this raise.
        e.unsubscribe(owner);
    });
    e.subscribe(owner, [&] { ++calls; });
    e.raise();
    EXPECT_EQ(calls, 2) << "the raise walks the list as it stood";
    e.raise();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace adsdk
