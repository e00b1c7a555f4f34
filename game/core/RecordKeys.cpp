/*
 * Keeps day and night records apart: level 4 gives "StarsDay4" or "StarsNight4".
 */
#include "game/core/RecordKeys.h"

namespace game::keys {

std::string starsKey(bool night, int level) {
    return (night ? "StarsNight" : "StarsDay") + std::to_string(level);
}

std::string bestTimeKey(bool night, int level) {
    return (night ? "BestTimeNight" : "BestTimeDay") + std::to_string(level);
}

}  // namespace game::keys
