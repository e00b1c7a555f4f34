#pragma once

#include <string>
#include <string_view>

// Keys of the player's records: stars and best times per level and mode, and the first-level guide.
namespace game::keys {

inline constexpr std::string_view tutorialdone = "tutorialdone";

// "StarsDay" + N or "StarsNight" + N, N the 1-based level number: the best stars earned (int).
std::string starsKey(bool night, int level);
// "BestTimeDay" + N or "BestTimeNight" + N: the best time taken to win, in seconds (float).
std::string bestTimeKey(bool night, int level);

}  // namespace game::keys
