/*
 * Fills a single ComponentRegistry by handing the same reference to each subsystem's own register
 * function, the vehicle package first, then the game's parts. Nothing is kept here and nothing is
 * created: the registry given by the caller holds the whole result. A new group of components
 * becomes available to scene files once its register call is added to this function, before any
 * scene is loaded.
 */
#include "game/GameComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "game/ads/AdsComponents.h"
#include "game/controls/ControlsComponents.h"
#include "game/core/CoreComponents.h"
#include "game/ghost/GhostComponents.h"
#include "game/hud/HudAidComponents.h"
#include "game/hud/HudComponents.h"
#include "game/level/LevelAidComponents.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelEffectsComponents.h"
#include "game/menu/MenuAidComponents.h"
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
    // The player aids: records, coach and the explaining HUD, beside the components they explain.
    registerLevelAidComponents(registry);
    registerHudAidComponents(registry);
    registerMenuAidComponents(registry);
    registerGhostComponents(registry);
    registerLevelEffectsComponents(registry);
}

}  // namespace game
