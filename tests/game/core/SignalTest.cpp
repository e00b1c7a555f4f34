/*
 * Specifies the signal: handlers run in subscription order, equal registrations may repeat, and a
 * raise works on the list as it stood when that raise began. Probes write their names into a
 * shared journal, so the expected journal shows both who ran and in which order. A probe can also
 * carry a reaction that subscribes, unsubscribes or raises from inside a running raise. The first
 * tests keep the list fixed while raising; the later ones change it in the middle or nest raises.
 */
#include "game/core/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using Journal = std::vector<std::string>;

// A receiver that writes its name into a journal each time one of its operations runs. `reaction` runs
// once, inside the first call of Handle, to act on the bus from within a raise.
struct Probe {
    Probe(std::string probeName, Journal& log) : name(std::move(probeName)), journal(&log) {}

    void Handle() {
        journal->push_back(name);
        // The reaction is taken out before it runs, so a nested raise that enters Handle again
        // finds none and the recursion ends.
        if (auto react = std::exchange(reaction, nullptr)) {
            react();
        }
    }
    void HandleOther() { journal->push_back(name + "'"); }
    void Take(int value) { journal->push_back(name + "=" + std::to_string(value)); }
    void TakeText(bool shown, const std::string& text) {
        journal->push_back(name + (shown ? " shows " : " hides ") + text);
    }

    std::string name;
    Journal* journal;
    std::function<void()> reaction;
};

class SignalTest : public ::testing::Test {
  protected:
    Journal journal;
    Probe a{"a", journal};
    Probe b{"b", journal};
    Probe c{"c", journal};
    Probe d{"d", journal};
    // Declared after the probes, so it is destroyed before the receivers it refers to.
    Signal<> signal;

    // Clears the journal first and returns a copy, so each result covers one raise of `signal`
    // alone.
    Journal raise() {
        journal.clear();
        signal.Raise();
        return journal;
    }
};

TEST_F(SignalTest, RaiseCallsEveryHandlerInSubscriptionOrder) {
    // Subscribed as c, a, b so that subscription order differs from the order of declaration.
    signal.Subscribe(&c, &Probe::Handle);
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&b, &Probe::HandleOther);

    EXPECT_EQ(raise(), (Journal{"c", "a", "b'"}));
    EXPECT_EQ(signal.HandlerCount(), 3u);
}

TEST_F(SignalTest, RaiseHandsThePayloadToEveryHandler) {
    Signal<int> score;
    score.Subscribe(&a, &Probe::Take);
    score.Subscribe(&b, &Probe::Take);
    Signal<bool, const std::string&> dialog;
    dialog.Subscribe(&c, &Probe::TakeText);

    score.Raise(-500);
    dialog.Raise(true, "Park in the bay");
    dialog.Raise(false, "");

    EXPECT_EQ(journal, (Journal{"a=-500", "b=-500", "c shows Park in the bay", "c hides "}));
}

TEST_F(SignalTest, RaiseWithoutHandlersReturnsAndLeavesTheListEmpty) {
    signal.Raise();

    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(signal.HandlerCount(), 0u);
}

TEST_F(SignalTest, ThePairSubscribedTwiceRunsTwicePerRaiseUntilUnsubscribedTwice) {
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&a, &Probe::Handle);
    EXPECT_EQ(raise(), (Journal{"a", "a"}));

    // Removes one registration and not the pair as a whole, so one call is left per raise.
    signal.Unsubscribe(&a, &Probe::Handle);
    EXPECT_EQ(raise(), (Journal{"a"}));

    signal.Unsubscribe(&a, &Probe::Handle);
    EXPECT_EQ(raise(), (Journal{}));
}

TEST_F(SignalTest, UnsubscribeRemovesTheMostRecentEqualRegistration) {
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&b, &Probe::Handle);
    signal.Subscribe(&a, &Probe::Handle);

    // From a, b, a the last goes and a, b remains; dropping the first would leave b, a.
    signal.Unsubscribe(&a, &Probe::Handle);

    EXPECT_EQ(raise(), (Journal{"a", "b"}));
}

TEST_F(SignalTest, UnsubscribingAPairThatIsNotRegisteredChangesNothing) {
    // The lambdas run only in the loop, after the two subscriptions below, so each pair is absent
    // while others are present.
    const std::vector<std::pair<const char*, std::function<void()>>> absentPairs = {
        {"another receiver, same operation", [&] { signal.Unsubscribe(&b, &Probe::Handle); }},
        {"same receiver, another operation", [&] { signal.Unsubscribe(&a, &Probe::HandleOther); }},
        {"a receiver never seen", [&] { signal.Unsubscribe(&d, &Probe::HandleOther); }},
    };
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&b, &Probe::HandleOther);

    for (const auto& [what, unsubscribe] : absentPairs) {
        SCOPED_TRACE(what);
        unsubscribe();
        EXPECT_EQ(raise(), (Journal{"a", "b'"}));
        EXPECT_EQ(signal.HandlerCount(), 2u);
    }
}

TEST_F(SignalTest, UnsubscribingMoreOftenThanSubscribedLeavesAnEmptyWorkingList) {
    signal.Subscribe(&a, &Probe::Handle);
    signal.Unsubscribe(&a, &Probe::Handle);
    // The surplus call finds nothing to remove; the count stays 0 and later subscriptions still
    // work.
    signal.Unsubscribe(&a, &Probe::Handle);

    EXPECT_EQ(signal.HandlerCount(), 0u);
    signal.Subscribe(&a, &Probe::Handle);
    EXPECT_EQ(raise(), (Journal{"a"}));
}

// The receiver's operation lives in a base class that does not start the object, so the receiver pointer
// must be adjusted to that base both for the call and for the comparison on unsubscribe.
struct Padding {
    // The virtual destructor and the array give this base a size, so the Probe part of
    // MixedReceiver starts at another address than the object.
    virtual ~Padding() = default;
    double filler[3] = {1.0, 2.0, 3.0};
};
struct MixedReceiver : Padding, Probe {
    explicit MixedReceiver(Journal& log) : Probe("mixed", log) {}
};

TEST_F(SignalTest, AnOperationOfALaterBaseClassRunsOnThatBaseAndUnsubscribesByTheSamePair) {
    MixedReceiver mixed(journal);
    signal.Subscribe(&mixed, &Probe::Handle);
    EXPECT_EQ(raise(), (Journal{"mixed"}));

    signal.Unsubscribe(&mixed, &Probe::Handle);
    EXPECT_EQ(signal.HandlerCount(), 0u);
}

TEST_F(SignalTest, AHandlerSubscribedDuringARaiseRunsFromTheNextRaiseOn) {
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&b, &Probe::Handle);
    // Runs during the turn of a. The first raise still calls a and b only; the additions wait in
    // the list, c before a'.
    a.reaction = [&] {
        signal.Subscribe(&c, &Probe::Handle);
        signal.Subscribe(&a, &Probe::HandleOther);
    };

    EXPECT_EQ(raise(), (Journal{"a", "b"}));
    EXPECT_EQ(raise(), (Journal{"a", "b", "c", "a'"}));
}

// Unsubscribing during a raise changes later raises only: every handler that was registered when the raise
// began runs once in it, whether it had its turn already or not.
struct UnsubscribeDuringRaiseCase {
    const char* what;
    std::vector<int> registrations;  // indices into the probes a, b, c
    int reacting;                    // the probe that unsubscribes, on its first call
    int removed;                     // the probe whose Handle it unsubscribes
    Journal firstRaise;
    Journal secondRaise;
};

TEST_F(SignalTest, AHandlerUnsubscribedDuringARaiseStillRunsInThatRaiseAndInNoLaterOne) {
    const std::vector<UnsubscribeDuringRaiseCase> cases = {
        {"itself", {0, 1, 2}, 0, 0, {"a", "b", "c"}, {"b", "c"}},
        {"one that already ran", {0, 1, 2}, 2, 0, {"a", "b", "c"}, {"b", "c"}},
        {"one that has yet to run", {0, 1, 2}, 0, 2, {"a", "b", "c"}, {"a", "b"}},
        {"the later of a pair registered twice", {0, 1, 0}, 1, 0, {"a", "b", "a"}, {"a", "b"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        Signal<> local;
        Probe* probes[] = {&a, &b, &c};
        for (int index : testCase.registrations) {
            local.Subscribe(probes[index], &Probe::Handle);
        }
        Probe* removed = probes[testCase.removed];
        probes[testCase.reacting]->reaction = [&] {
            local.Unsubscribe(removed, &Probe::Handle);
            // The list shrinks at once, although the raise in progress still calls the removed
            // handler.
            EXPECT_EQ(local.HandlerCount(), testCase.registrations.size() - 1);
        };

        journal.clear();
        // In the last case b removes the second a, which still runs: a, b, a now and a, b next
        // time.
        local.Raise();
        EXPECT_EQ(journal, testCase.firstRaise);
        journal.clear();
        local.Raise();
        EXPECT_EQ(journal, testCase.secondRaise);
        // A reaction captures variables of this loop pass by reference, so none may remain when
        // they go out of scope.
        for (Probe* probe : probes) {
            probe->reaction = nullptr;
        }
    }
}

TEST_F(SignalTest, AHandlerUnsubscribedAndSubscribedAgainDuringARaiseRunsOnceAndMovesToTheEnd) {
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&c, &Probe::Handle);
    signal.Subscribe(&b, &Probe::Handle);
    // The list a, c, b becomes a, b, c. The running raise keeps its old order and calls c once,
    // neither skipping nor repeating it.
    a.reaction = [&] {
        signal.Unsubscribe(&c, &Probe::Handle);
        signal.Subscribe(&c, &Probe::Handle);
    };

    EXPECT_EQ(raise(), (Journal{"a", "c", "b"}));
    EXPECT_EQ(raise(), (Journal{"a", "b", "c"}));
}

TEST_F(SignalTest, ANestedRaiseOfTheSameSignalCompletesBeforeTheOuterRaiseGoesOn) {
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&b, &Probe::HandleOther);
    a.reaction = [&] { signal.Raise(); };

    // Outer a starts the nested raise, which writes a and b'; then the outer raise goes on with
    // its own b'.
    EXPECT_EQ(raise(), (Journal{"a", "a", "b'", "b'"}));
}

TEST_F(SignalTest, ANestedRaiseWorksOnTheListAsItStoodWhenTheNestedRaiseBegan) {
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&b, &Probe::Handle);
    signal.Subscribe(&c, &Probe::Handle);
    a.reaction = [&] {
        signal.Unsubscribe(&c, &Probe::Handle);
        signal.Subscribe(&d, &Probe::Handle);
        signal.Raise();
    };

    // Outer raise: a, then the nested raise (a, b, d: c is gone, d is new), then the outer rest b, c.
    EXPECT_EQ(raise(), (Journal{"a", "a", "b", "d", "b", "c"}));
    // The reaction is used up, so this is a plain raise over the changed list.
    EXPECT_EQ(raise(), (Journal{"a", "b", "d"}));
    EXPECT_EQ(signal.HandlerCount(), 3u);
}

TEST_F(SignalTest, ANestedRaiseOfAnotherSignalCompletesBeforeTheOuterRaiseGoesOn) {
    Signal<int> inner;
    signal.Subscribe(&a, &Probe::Handle);
    signal.Subscribe(&b, &Probe::Handle);
    inner.Subscribe(&c, &Probe::Take);
    inner.Subscribe(&d, &Probe::Take);
    // Both inner handlers run within the turn of a, so 7 reaches c and d before b gets its turn.
    a.reaction = [&] { inner.Raise(7); };

    EXPECT_EQ(raise(), (Journal{"a", "c=7", "d=7", "b"}));
}

}  // namespace
}  // namespace game
