/*
 * Fills the engine's component registry with the vehicle components and the game's own groups.
 * GameSession::prepare calls it before it reads a scene, because the scene loader works from this
 * registry.
 */
#include "engine/scenefile/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/controls/ControlsComponents.h"
#include "game/core/CoreComponents.h"
#include "game/hud/HudComponents.h"
#include "game/level/LevelComponents.h"
#include "game/menu/MenuComponents.h"
#include "vehicle/VehicleComponents.h"

namespace game {

void registerAllComponents(engine::ComponentRegistry& registry) {
    vehicle::registerVehicleComponents(registry);
    registerCoreComponents(registry);
    registerLevelComponents(registry);
    registerControlsComponents(registry);
    registerHudComponents(registry);
    registerMenuComponents(registry);
    registerAdsComponents(registry);
}

}  // namespace game
