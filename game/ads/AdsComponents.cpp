#include "game/ads/AdsComponents.h"

#include "engine/scenefile/ComponentRegistry.h"

namespace game {

void registerAdsComponents(engine::ComponentRegistry& /*registry*/) {}

}  // namespace game
