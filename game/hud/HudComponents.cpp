#include "game/hud/HudComponents.h"

#include "engine/scenefile/ComponentRegistry.h"

namespace game {

void registerHudComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
