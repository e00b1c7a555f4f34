#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers this subsystem's player-aid components (records, coach, explaining HUD) for scene files.
void registerHudAidComponents(engine::ComponentRegistry& registry);

}  // namespace game
