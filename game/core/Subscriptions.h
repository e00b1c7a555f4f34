#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/core/Signal.h"

namespace game {

// What one owner subscribed, so that it writes each subscription once: a component adds its handlers in
// onEnable and calls clear() in onDisable, which unsubscribes them in reverse order (the same registrations
// a hand-written Unsubscribe for each would remove). What is still recorded when the owner dies is undone
// then.
class Subscriptions {
  public:
    Subscriptions() = default;
    ~Subscriptions() { clear(); }
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    template <class Receiver, class Owner, class... Args>
    requires std::derived_from<Receiver, Owner>
    void add(Signal<Args...>& signal, Receiver* receiver, void (Owner::*operation)(Args...)) {
        signal.Subscribe(receiver, operation);
        undo_.push_back([&signal, receiver, operation] { signal.Unsubscribe(receiver, operation); });
    }

    // Unsubscribes everything added, last first.
    void clear() {
        while (!undo_.empty()) {
            std::function<void()> undo = std::move(undo_.back());
            undo_.pop_back();
            undo();
        }
    }

    std::size_t size() const { return undo_.size(); }

  private:
    std::vector<std::function<void()>> undo_;
};

}  // namespace game
