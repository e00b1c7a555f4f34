#pragma once

namespace game {

// The level countdown's remaining time in this run, in minutes and seconds. The level's class-wide
// `Timer::min` and `Timer::sec` refer to this storage, so that the HUD and the drivers read the time left
// without depending on the level.
struct Countdown {
    static int minutes;
    static float seconds;
};

}  // namespace game
