#pragma once

// A list of handlers of one SDK event. Each handler is tied to its owner's life token: a handler whose owner
// is gone is skipped (and forgotten), so an ad object that outlives the component that subscribed to it never
// calls into a dead component. Raising walks a copy of the list, so a handler may subscribe or unsubscribe.
// Why this is not the game's Signal: see the design note in game/core/Signal.h.

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace adsdk {

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
    static_assert(std::is_void_v<R> || std::is_same_v<R, bool>, "handlers answer nothing or a yes/no");

  public:
    using Handler = std::function<R(Args...)>;

    void subscribe(const std::shared_ptr<const void>& owner, Handler handler) {
        handlers_.push_back({owner, owner.get(), std::move(handler)});
    }
    // Removes every handler of `owner`.
    void unsubscribe(const std::shared_ptr<const void>& owner) {
        const void* key = owner.get();
        std::erase_if(handlers_, [key](const Entry& e) { return e.key == key; });
    }
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                                      [](const Entry& e) { return !e.owner.expired(); }));
    }

    // Calls every live handler in subscription order. A yes/no event answers true unless a handler said no.
    R raise(Args... args) {
        std::erase_if(handlers_, [](const Entry& e) { return e.owner.expired(); });
        const std::vector<Entry> snapshot = handlers_;
        bool all = true;
        for (const Entry& e : snapshot) {
            const auto alive = e.owner.lock();
            if (!alive) {
                continue;
            }
            if constexpr (std::is_void_v<R>) {
                e.handler(args...);
            } else {
                all = e.handler(args...) && all;
            }
        }
        if constexpr (!std::is_void_v<R>) {
            return all;
        }
    }

  private:
    struct Entry {
        std::weak_ptr<const void> owner;
        const void* key;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

}  // namespace adsdk
