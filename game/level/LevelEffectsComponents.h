#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the level's look components (skid marks and smoke, the bay's glow, the win's celebration).
void registerLevelEffectsComponents(engine::ComponentRegistry& registry);

}  // namespace game
