#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/daily/DailyCourse.h"

namespace app {

// What one headless drive of a daily layout came to.
struct DailyDrive {
    std::string outcome;   // "win", "fail", "time-up", or "none" when nothing was raised in time
    float seconds = 0.0f;  // game time from the objective dialog's OK to the outcome
    int timeLeft = 0;      // whole seconds on the countdown at the outcome
};

// A day's level that the novice was seen to win: its layout, countdown and par.
struct DailyLevel {
    std::uint64_t seed = 0;
    int candidate = 0;  // how many candidates of the seed were dropped before it
    game::DailyCourse course;
    int limitSeconds = 0;
    int parDay = 0;
    int parNight = 0;
    float noviceSeconds = 0.0f;  // the slower mode's drive
    float expertDaySeconds = 0.0f;
    float expertNightSeconds = 0.0f;
};

// Plays generated layouts headless in the shipped level scene (the layout added as the last level of each
// mode), with the autopilot, on a throwaway preferences store: the player's own store is never touched.
// A drive runs an engine of its own, which shares the game's class-wide state (signals, chosen mode,
// countdown, daily choice): the state is put back after each drive, and no other engine may be running.
class DailyPlayground {
  public:
    static constexpr int kCandidates = 8;
    // The countdown a drive is proved on: long enough for any course.
    static constexpr int kProofLimitSeconds = 599;

    // Reads the level scene file; throws engine::SceneError when it cannot.
    explicit DailyPlayground(const std::string& levelScenePath);

    DailyDrive drive(const game::DailyCourse& course, bool night, bool novice, int limitSeconds,
                     int parDay = 0, int parNight = 0) const;
    // The first candidate of `seed` that the novice wins in both modes, with its countdown and par; nothing
    // when none of kCandidates does.
    std::optional<DailyLevel> prove(std::uint64_t seed) const;

    // The countdown's seconds for a drive of `seconds` (as the shipped levels' tool sets them): whole
    // seconds, with at least 6 s left on the clock as the game counts it.
    static int countdownFor(float seconds);
    static int parFor(float seconds, int limitSeconds);
    // What the countdown shows after `seconds` of play, frame by frame as the level timer counts.
    static float clockLeft(int limitSeconds, float seconds);

    // Adds the course's layouts to a level scene document read from `file` (the last child, "Daily", of each
    // mode group); throws engine::SceneError when the document has no place for them.
    static void addLayouts(nlohmann::json& doc, const game::DailyCourse& course, const std::string& file);

  private:
    std::string path_;
    nlohmann::json scene_;
};

}  // namespace app
