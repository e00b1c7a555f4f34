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

// "DailyStars" + yyyymmdd and "DailyBest" + yyyymmdd: the best stars and time of the day's level (both
// modes together); "DailyRewardDate": the date whose daily level last paid its reward (int yyyymmdd).
inline constexpr std::string_view dailyStarsPrefix = "DailyStars";
inline constexpr std::string_view dailyBestPrefix = "DailyBest";
inline constexpr std::string_view DailyRewardDate = "DailyRewardDate";
std::string dailyStarsKey(int date);
std::string dailyBestKey(int date);

}  // namespace game::keys
