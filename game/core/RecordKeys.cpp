/*
 * Builds each record key by writing a number straight after its prefix, without separator or
 * padding: level 7 gives "StarsNight7" by night and "StarsDay7" by day.
 */
#include "game/core/RecordKeys.h"

namespace game::keys {

std::string starsKey(bool night, int level) {
    return (night ? "StarsNight" : "StarsDay") + std::to_string(level);
}

std::string bestTimeKey(bool night, int level) {
    return (night ? "BestTimeNight" : "BestTimeDay") + std::to_string(level);
}

std::string dailyStarsKey(int date) {
    return std::string(dailyStarsPrefix) + std::to_string(date);
}

std::string dailyBestKey(int date) {
    return std::string(dailyBestPrefix) + std::to_string(date);
}

}  // namespace game::keys
