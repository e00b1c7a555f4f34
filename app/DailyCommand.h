#pragma once

#include "app/Options.h"

namespace app {

// `--headless --daily YYYY-MM-DD` or `--daily-seed N`: proves the day's level (the novice autopilot wins
// it in both modes), then the autopilot plays it by day with its countdown and the outcome line is printed.
// Returns the exit status: 0 done, 2 bad flags or data, 3 no candidate of the seed could be proved.
int runDaily(const Options& options);

}  // namespace app
