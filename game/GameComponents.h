#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component the game's scene files may name: the engine's, the vehicle package's and
// each game subsystem's.
void registerAllComponents(engine::ComponentRegistry& registry);

}  // namespace game
