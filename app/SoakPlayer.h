#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "app/ScriptRunner.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// What `--soak SEED [--soak-minutes M]` asked for.
struct SoakSettings {
    std::uint64_t seed = 0;
    double minutes = 10.0;  // simulated minutes of play before the session ends by itself
};

// Reads the soak flags' values; a message naming the flag when one is malformed.
std::variant<SoakSettings, std::string> parseSoakSettings(const std::string& seed,
                                                          const std::optional<std::string>& minutes);

// A seeded random player for long unattended sessions of exactly the length asked for. Before each frame
// it carries on with its current action or picks the next one: a tap on whatever the UI's hit test says
// can be tapped (weighted towards play: into a level, on to the next, the continue after a fail; a slider
// is dragged to a random position), a tap on a random point of the screen, a hold of a driving control or
// of an on-screen control, a wait, the back key, a stretch of autopilot driving while a level is in play,
// or closing an ad. It never closes the game. Half the sessions start with the levels up to a random one
// unlocked in the store. Everything it does depends on the seed and on what the game shows, so the same
// seed on the same preferences replays the same session.
//
// A game that stays frozen with nothing to tap, no ad to close and no effect of the back key for two
// simulated minutes is stuck: the session ends and says so.
class SoakPlayer {
  public:
    static constexpr double kStuckSeconds = 120.0;

    SoakPlayer(SoakSettings settings, ScriptHooks hooks);
    ~SoakPlayer();
    SoakPlayer(const SoakPlayer&) = delete;
    SoakPlayer& operator=(const SoakPlayer&) = delete;

    // Call before each frame; `frameSeconds` is the frame's wall-clock length. Failed: the game is stuck.
    ScriptRunner::Status beforeFrame(engine::Engine& engine, float frameSeconds);
    // "soak: stuck ..." once failed.
    const std::string& failure() const { return failure_; }
    // One line: seed, frames, simulated seconds (in a level, and of them in play), levels won, continues,
    // what was done and how the session ended.
    std::string summary() const;
    // Printed every this many frames on stdout, so a watcher sees the frame loop make progress.
    static constexpr std::uint64_t kProgressFrames = 600;

  private:
    enum class Action { Tap, TapAnywhere, HoldControl, HoldWidget, Wait, Back, Autopilot, CloseAd, Count };

    void startNext(engine::Engine& engine);
    void storeUnlocks(engine::Engine& engine);
    engine::SceneObject* pickTarget(const std::vector<engine::SceneObject*>& targets);
    void tapOrSlide(engine::Engine& engine, engine::SceneObject& target);
    void LevelWon();
    void Continued();
    void finishCurrent(engine::Engine& engine);
    double weightOf(Action action, engine::Engine& engine) const;
    std::vector<engine::SceneObject*> tappable(engine::Engine& engine) const;
    bool adOnScreen() const;
    bool levelInPlay(engine::Engine& engine) const;
    void checkStuck(engine::Engine& engine, double seconds);

    double uniform(double low, double high);
    std::size_t index(std::size_t count);

    SoakSettings settings_;
    ScriptHooks hooks_;
    std::mt19937_64 random_;
    Action current_ = Action::Wait;
    double remaining_ = 0.0;  // seconds left of the current action
    bool* heldControl_[2] = {nullptr, nullptr};
    bool holdingPointer_ = false;
    glm::vec2 pointer_{0.0f};
    bool driving_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t levelFrames_ = 0;
    std::uint64_t playFrames_ = 0;
    int levelsWon_ = 0;
    int continues_ = 0;
    double stuckFor_ = 0.0;
    std::uint64_t counts_[static_cast<int>(Action::Count)] = {};
    std::string ending_ = "time";
    std::string failure_;
    bool done_ = false;
};

}  // namespace app
