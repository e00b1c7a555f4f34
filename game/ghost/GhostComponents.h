#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The recorded best run and the see-through car that drives it.
void registerGhostComponents(engine::ComponentRegistry& registry);

}  // namespace game
