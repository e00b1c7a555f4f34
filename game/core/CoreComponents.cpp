#include "game/core/CoreComponents.h"

#include "engine/scenefile/ComponentRegistry.h"

namespace game {

void registerCoreComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
