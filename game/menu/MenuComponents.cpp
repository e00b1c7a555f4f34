#include "game/menu/MenuComponents.h"

#include "engine/scenefile/ComponentRegistry.h"

namespace game {

void registerMenuComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
