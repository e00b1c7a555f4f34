#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class Engine;
class Button;
}  // namespace engine

namespace app {

// What the script runner needs from the rest of the game.
struct ScriptHooks {
    // An `autopilot` command starts: the driver to use for this drive ("", "novice" or "beginner").
    std::function<void(engine::Engine&, const std::string& driver)> autopilotBegin;
    // One frame of autopilot driving (called before each frame while `autopilot` runs).
    std::function<void(engine::Engine&)> autopilotStep;
    // Ends autopilot driving (inputs released).
    std::function<void(engine::Engine&)> autopilotStop;
    // Closes the ad on screen; false when none was shown.
    std::function<bool(engine::Engine&)> closeAd;
    // True once a level outcome (win, fail, time-up) was raised since the last reset.
    std::function<bool()> outcomeRaised;
    std::function<void()> resetOutcome;
    // True while a level is being played: not paused, no dialog or full-screen ad over it.
    std::function<bool(engine::Engine&)> levelInPlay;
    // True while a full-screen ad covers the game.
    std::function<bool()> adOnScreen;
};

// Carries out a scripted session frame by frame, as a player would: taps go through the UI's hit test, so
// a hidden or covered button cannot be tapped.
class ScriptRunner {
  public:
    enum class Status { Running, Done, Failed };

    ScriptRunner(std::vector<ScriptCommand> commands, std::string file, ScriptHooks hooks);

    // Call before each frame; `frameSeconds` is the frame's wall-clock length.
    Status beforeFrame(engine::Engine& engine, float frameSeconds);
    // "FILE:LINE: command: why", once failed.
    const std::string& failure() const { return failure_; }

    // Autopilot gives up after this much real time (frame time, whatever the game's time scale) without an
    // outcome.
    static constexpr double kAutopilotLimitSeconds = 900.0;

  private:
    bool start(engine::Engine& engine, const ScriptCommand& cmd);  // false: failed
    bool tap(engine::Engine& engine, const ScriptCommand& cmd);
    bool tapObject(engine::Engine& engine, const ScriptCommand& cmd);
    void releaseHold(engine::Engine& engine);
    Status fail(const ScriptCommand& cmd, const std::string& why);

    std::vector<ScriptCommand> commands_;
    std::string file_;
    ScriptHooks hooks_;
    std::size_t next_ = 0;
    const ScriptCommand* current_ = nullptr;
    double remaining_ = 0.0;         // wait and hold: seconds left
    double autopilotSeconds_ = 0.0;  // real time the current autopilot command has been driving
    std::string failure_;
};

}  // namespace app
