/*
 * Builds the numbered keys: index 3 gives "LevelLock3" and "vehicle3lock".
 */
#include "game/core/PreferenceKeys.h"

namespace game::keys {

std::string levelLockKey(int levelIndex) {
    return "LevelLock" + std::to_string(levelIndex);
}

std::string vehicleLockKey(int vehicleIndex) {
    return "vehicle" + std::to_string(vehicleIndex) + "lock";
}

}  // namespace game::keys
