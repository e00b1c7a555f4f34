#include "game/level/LevelComponents.h"

#include "engine/scenefile/ComponentRegistry.h"

namespace game {

void registerLevelComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
