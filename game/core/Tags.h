#pragma once

#include <string_view>

// The tags the scene files give objects and the game decides by, spelled as the scene files have them.
// Every comparison, search and retag in the game names its tag from here.
namespace game::tags {

inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view road = "road";
inline constexpr std::string_view hurdle = "hurdle";
inline constexpr std::string_view over = "over";
inline constexpr std::string_view directions = "directions";
inline constexpr std::string_view parking = "parking";
inline constexpr std::string_view parkingenter = "parkingenter";
inline constexpr std::string_view currentcheckpoint = "currentcheckpoint";
inline constexpr std::string_view check1 = "check1";
inline constexpr std::string_view check2 = "check2";
inline constexpr std::string_view check3 = "check3";
inline constexpr std::string_view slowmotion = "slowmotion";
inline constexpr std::string_view finalcheck = "finalcheck";
inline constexpr std::string_view levelcompcam = "levelcompcam";
inline constexpr std::string_view particles = "particles";

}  // namespace game::tags
