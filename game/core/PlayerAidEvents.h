#pragma once

#include "engine/Component.h"
#include "game/core/Signal.h"

namespace game {

// Which rule ended an attempt, as the player is told it.
enum class eFailRule : int { None = 0, OffCourse = 1, HurdleHits = 2, Contact = 3 };

// What a won level came to: the stars of this win and the best kept for the level and mode.
struct LevelResult {
    int level = 0;  // 1-based
    int daily = 0;  // yyyymmdd of the day's level; 0 for a shipped level
    bool night = false;
    int stars = 0;
    float seconds = 0.0f;  // time taken: the countdown's limit minus what was left, plus any time it was held
    int parSeconds = 0;    // 0 when the level data gives none
    bool clean = false;    // no hurdle hit and no continue
    int bestStars = 0;
    float bestSeconds = 0.0f;
    bool newBestTime = false;
};

// The signals of the player aids (coach, stars, explaining HUD). They ride beside the level's own signals
// and change none of them. Class-wide only.
class PlayerAidEvents {
  public:
    // A hurdle hit that the mode counts; the payload is the attempt's count so far.
    static Signal<int> HurdleHitEvent;
    // The rule a contact or a trigger just broke; the outcome itself is raised by the level's own rules.
    static Signal<eFailRule> RuleBrokenEvent;
    // A won level's stars and times, after they were stored.
    static Signal<const LevelResult&> LevelResultEvent;
    // A caption of the first-level guide came on screen (true) or left it (false).
    static Signal<bool> GuideCaptionShownEvent;
};

}  // namespace game
