#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers this subsystem's components, with their fields and operations, for scene files.
void registerAdsComponents(engine::ComponentRegistry& registry);

}  // namespace game
