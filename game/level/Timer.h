#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class SceneObject;
}

namespace game {

// The level's countdown in minutes and seconds: shown every frame as "0M : SS", time-up raised once when it
// runs out. The remaining time stays readable in `min` and `sec` after the level ends. It stands still while
// a caption of the first-level guide is on screen, so reading the guide costs no time.
class Timer : public engine::Component {
  public:
    // The run's Countdown, under the level's own names.
    static int& min;
    static float& sec;

    engine::SceneObject* time = nullptr;      // holds the text widget that shows the countdown
    engine::SceneObject* controls = nullptr;  // the driving-controls panel, hidden at time-up
    std::vector<int> levelsMin;               // per level, entry "levelno" - 1
    std::vector<int> levelsSec;
    // Par per level, entry "levelno" - 1: the seconds the first garage vehicle's autopilot takes to win it,
    // rounded up, in the day and the night mode. A win no slower than par earns the third star.
    std::vector<int> parDay;
    std::vector<int> parNight;
    bool done = false;

    // The par of `level` (1-based), or of the day's level while it is played, in the night or the day mode;
    // 0 when the data gives none.
    int parSeconds(int level, bool night) const;

    // Seconds of game time the countdown has run since the level started, and stood still for the guide.
    float playedSeconds() const { return played_; }
    float heldSeconds() const { return held_; }

    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

  private:
    void settime();
    void TimeUp();
    void ShowTime();
    void HoldForGuide(bool captionShown);

    bool heldByGuide_ = false;
    float played_ = 0.0f;
    float held_ = 0.0f;
    Subscriptions subscriptions_;
};

}  // namespace game
