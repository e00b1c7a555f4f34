#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/Signal.h"

namespace hud_test {

// Writes one line per raise of the signals it listens to ("GamePauseEvent true"), in raise order, into a
// shared journal. Unsubscribes when it goes, so no test leaves a handler on the bus.
class SignalJournal {
  public:
    template <class... Args>
    void listen(game::Signal<Args...>& signal, std::string name) {
        taps_.push_back(std::make_unique<Tap<Args...>>(signal, std::move(name), lines));
    }
    void clear() { lines.clear(); }

    std::vector<std::string> lines;

  private:
    struct TapBase {
        virtual ~TapBase() = default;
    };
    template <class... Args>
    class Tap : public TapBase {
      public:
        Tap(game::Signal<Args...>& signal, std::string name, std::vector<std::string>& out)
            : signal_(signal), name_(std::move(name)), out_(out) {
            signal_.Subscribe(this, &Tap::Record);
        }
        ~Tap() override { signal_.Unsubscribe(this, &Tap::Record); }
        void Record(Args... args) {
            std::string line = name_;
            ((line += ' ', line += show(args)), ...);
            out_.push_back(line);
        }

      private:
        static std::string show(bool b) { return b ? "true" : "false"; }
        static std::string show(const std::string& s) { return "\"" + s + "\""; }
        static std::string show(float f) { return std::to_string(f); }
        template <class T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>) static std::string show(T v) {
            return std::to_string(static_cast<long long>(v));
        }
        game::Signal<Args...>& signal_;
        std::string name_;
        std::vector<std::string>& out_;
    };
    std::vector<std::unique_ptr<TapBase>> taps_;
};

}  // namespace hud_test
