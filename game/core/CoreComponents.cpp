/*
 * Gives core components a registration entry point that leaves the registry untouched.
 */
#include "game/core/CoreComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"

namespace game {

void registerCoreComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
