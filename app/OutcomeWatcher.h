#pragma once

#include <string>

#include "game/core/Subscriptions.h"

namespace app {

// Notes the first level outcome raised on the bus since it was made or cleared ("win", "fail" or
// "time-up"), so that every driver knows when the autopilot's drive has come to an end.
class OutcomeWatcher {
  public:
    OutcomeWatcher();

    bool raised() const { return !outcome_.empty(); }
    const std::string& outcome() const { return outcome_; }
    // A new drive begins: no outcome yet.
    void clear() { outcome_.clear(); }

    void Won() { note("win"); }
    void Failed() { note("fail"); }
    void TimeUp() { note("time-up"); }

  private:
    void note(const char* what);

    std::string outcome_;
    game::Subscriptions subscriptions_;
};

}  // namespace app
