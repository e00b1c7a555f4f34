#pragma once

#include "engine/Component.h"

namespace game {

// An empty component: it has no fields and no behaviour, and may sit on a vehicle.
class VehicleInputHandler : public engine::Component {};

}  // namespace game
