#pragma once

#include <string>
#include <string_view>

// The keys of everything the game keeps in the preferences store. Keys are case-sensitive and spelled as the
// stored data has them ("transmision" with one s).
namespace game::keys {

inline constexpr std::string_view levelno = "levelno";
inline constexpr std::string_view vehicleno = "vehicleno";
inline constexpr std::string_view cash = "cash";
inline constexpr std::string_view mode = "mode";
inline constexpr std::string_view sound = "sound";
inline constexpr std::string_view music = "music";
inline constexpr std::string_view transmision = "transmision";
inline constexpr std::string_view SteeringControlType = "SteeringControlType";
inline constexpr std::string_view tiltsensitivity = "tiltsensitivity";
// The sideways tilt (g, -1..1) the player set as straight ahead for tilt steering (float).
inline constexpr std::string_view tiltcentre = "tiltcentre";
inline constexpr std::string_view metrics = "metrics";
inline constexpr std::string_view rateuscount = "rateuscount";
inline constexpr std::string_view GDPRPolicy = "GDPRPolicy";
// 1 (the default) shows the ghost of the level's best run, 0 hides it.
inline constexpr std::string_view ghost = "ghost";
// 1 (the default) High graphics, 0 Low: no shadows and no passing effects.
inline constexpr std::string_view graphics = "graphics";
// 1 once the browser build turned the graphics to Low by itself for a slow frame rate (said once).
inline constexpr std::string_view graphicsauto = "graphicsauto";

// Where the settings slider starts, and so the sensitivity tilt steering has until the player moves it.
inline constexpr float tiltsensitivityDefault = 0.5f;

// "LevelLock" + N, N the 0-based level index: 1 when that level is unlocked.
std::string levelLockKey(int levelIndex);
// "vehicle" + N + "lock", N the 0-based vehicle index: 1 when that vehicle is owned.
std::string vehicleLockKey(int vehicleIndex);

}  // namespace game::keys
