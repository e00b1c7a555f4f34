/*
 * Copies the point's world pose to the vehicle and flags the jump last, once the new pose is set;
 * a vehicle without a Rigidbody is simply moved.
 */
#include "game/level/VehiclePlacement.h"

#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void VehiclePlacement::MoveTo(engine::SceneObject& vehicle, const engine::SceneObject& point) {
    vehicle.setPosition(point.position());
    vehicle.setRotation(point.rotation());
    if (auto* body = vehicle.getComponent<engine::Rigidbody>()) {
        body->markTeleported();
    }
}

}  // namespace game
