#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace game {

// A typed, synchronous signal: an ordered list of handlers, each the pair (receiver, member function of the
// receiver). Handlers run in subscription order; the same pair subscribed twice runs twice.
//
// Design note: a raise works on the list exactly as it stood when the raise began, and never copies it.
// - While any raise of this signal runs, the list only grows at its end, so each raise walks the number of
//   entries it saw at its start; entries subscribed during the raise lie beyond that and are not called.
// - Unsubscribing while a raise runs does not erase: it stamps the entry with a fresh removal version. A
//   raise calls an entry only when its stamp is newer than the version seen at the raise's start. So a
//   handler removed during a raise is still called by that raise if it has not been reached yet (it was in
//   the list when the raise began), and by no raise that begins after the removal, nested ones included.
// - When the outermost raise returns, stamped entries are erased. Outside raises, Unsubscribe erases at once.
// A receiver must therefore stay alive until every raise that began before its unsubscribe has returned;
// the engine gives this by destroying components only at the end of a frame.
// No locks: raise, subscribe and unsubscribe on the engine's main thread only. A raise allocates nothing.
// A component subscribes through a Subscriptions member (Subscriptions.h), which unsubscribes on disable.
//
// Why the ad SDKs' adsdk::Event is a different list: its handlers are closures of adapters that an SDK
// object may outlive (an SDK is process-wide, a scene is not), so each entry holds a weak reference to its
// owner and is skipped once the owner is gone, and a raise walks a copy of the list because an SDK callback
// may tear its adapter down. Signal instead serves receivers whose lifetime the engine orders (destroyed only
// at the end of a frame, unsubscribed on disable), so it keeps plain pointers, never copies and never
// allocates in a raise. Sharing one core would give one side costs or risks it has no use for.
template <class... Args>
class Signal {
  public:
    constexpr Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Appends (receiver, operation). `operation` may belong to a base class of the receiver.
    template <class Receiver, class Owner>
    requires std::derived_from<Receiver, Owner>
    void Subscribe(Receiver* receiver, void (Owner::*operation)(Args...)) {
        assert(receiver != nullptr && operation != nullptr);
        handlers_.push_back(Handler::make(static_cast<Owner*>(receiver), operation));
    }

    // Removes the most recently subscribed registration equal to (receiver, operation); none, nothing.
    template <class Receiver, class Owner>
    requires std::derived_from<Receiver, Owner>
    void Unsubscribe(Receiver* receiver, void (Owner::*operation)(Args...)) {
        const Handler wanted = Handler::make(static_cast<Owner*>(receiver), operation);
        for (std::size_t i = handlers_.size(); i-- > 0;) {
            if (handlers_[i].isLive() && handlers_[i].sameAs(wanted)) {
                remove(i);
                return;
            }
        }
    }

    // Calls every handler that was registered when this raise began, in order, with the payload.
    void Raise(Args... args) {
        const std::size_t count = handlers_.size();
        const std::uint64_t seenVersion = version_;
        RaiseScope scope(*this);
        for (std::size_t i = 0; i < count; ++i) {
            // Indexed afresh each time: a handler may subscribe and so move the storage.
            const Handler& handler = handlers_[i];
            if (handler.removedAt > seenVersion) {
                handler.invoke(handler.receiver, handler.operation, args...);
            }
        }
    }

    // Registrations that a raise beginning now would call.
    std::size_t HandlerCount() const { return handlers_.size() - pendingRemovals_; }

  private:
    // A member function pointer, held as bytes so that one entry type serves every receiver class.
    struct Operation {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)];
    };
    using Invoker = void (*)(void* receiver, Operation operation, Args... args);
    using Matcher = bool (*)(const Operation& a, const Operation& b);

    static constexpr std::uint64_t kLive = std::numeric_limits<std::uint64_t>::max();

    template <class Owner>
    using MemberFunction = void (Owner::*)(Args...);

    template <class Owner>
    static MemberFunction<Owner> unpack(const Operation& operation) {
        MemberFunction<Owner> function;
        std::memcpy(&function, operation.bytes, sizeof function);
        return function;
    }

    template <class Owner>
    static void invokeOn(void* receiver, Operation operation, Args... args) {
        (static_cast<Owner*>(receiver)->*unpack<Owner>(operation))(args...);
    }

    template <class Owner>
    static bool sameFunction(const Operation& a, const Operation& b) {
        return unpack<Owner>(a) == unpack<Owner>(b);
    }

    struct Handler {
        void* receiver;
        Invoker invoke;
        Matcher matches;
        Operation operation;
        std::uint64_t removedAt = kLive;

        template <class Owner>
        static Handler make(Owner* receiver, MemberFunction<Owner> function) {
            static_assert(sizeof function <= sizeof(Operation::bytes), "member function pointer too large");
            Handler handler{static_cast<void*>(receiver), &invokeOn<Owner>, &sameFunction<Owner>, {}};
            std::memcpy(handler.operation.bytes, &function, sizeof function);
            return handler;
        }
        bool isLive() const { return removedAt == kLive; }
        // Same receiver object and, through the receiver class's own comparison, the same function.
        bool sameAs(const Handler& other) const {
            return receiver == other.receiver && invoke == other.invoke &&
                   matches(operation, other.operation);
        }
    };

    // Counts nested raises and erases the stamped entries once the outermost raise is over.
    class RaiseScope {
      public:
        explicit RaiseScope(Signal& signal) : signal_(signal) { ++signal_.raiseDepth_; }
        ~RaiseScope() {
            if (--signal_.raiseDepth_ == 0 && signal_.pendingRemovals_ != 0) {
                signal_.compact();
            }
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

      private:
        Signal& signal_;
    };

    void remove(std::size_t index) {
        if (raiseDepth_ == 0) {
            handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        handlers_[index].removedAt = ++version_;
        ++pendingRemovals_;
    }

    void compact() {
        std::erase_if(handlers_, [](const Handler& handler) { return !handler.isLive(); });
        pendingRemovals_ = 0;
    }

    std::vector<Handler> handlers_;
    std::uint64_t version_ = 0;
    std::size_t pendingRemovals_ = 0;
    int raiseDepth_ = 0;
};

}  // namespace game
