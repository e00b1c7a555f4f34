#pragma once

namespace engine {
class ComponentRegistry;
}

namespace vehicle {

// Registers the vehicle package's components for scene files.
void registerVehicleComponents(engine::ComponentRegistry& registry);

}  // namespace vehicle
