#include "game/controls/ControlsComponents.h"

#include "engine/scenefile/ComponentRegistry.h"

namespace game {

void registerControlsComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
