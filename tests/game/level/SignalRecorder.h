#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

#include "game/core/Signal.h"

namespace game::testing {

// Records every raise of one signal while it lives; unsubscribes when it goes, so no test leaves a handler
// on the bus.
template <class... Args>
class SignalRecorder {
  public:
    explicit SignalRecorder(Signal<Args...>& signal) : signal_(signal) {
        signal_.Subscribe(this, &SignalRecorder::Record);
    }
    ~SignalRecorder() { signal_.Unsubscribe(this, &SignalRecorder::Record); }
    SignalRecorder(const SignalRecorder&) = delete;
    SignalRecorder& operator=(const SignalRecorder&) = delete;

    void Record(Args... args) { calls.emplace_back(args...); }
    std::size_t count() const { return calls.size(); }
    // The payload of the last raise (single-value signals).
    auto last() const { return std::get<0>(calls.back()); }

    std::vector<std::tuple<std::decay_t<Args>...>> calls;

  private:
    Signal<Args...>& signal_;
};

template <class... Args>
SignalRecorder(Signal<Args...>&) -> SignalRecorder<Args...>;

}  // namespace game::testing
