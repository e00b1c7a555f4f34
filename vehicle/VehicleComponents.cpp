#include "vehicle/VehicleComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/MiniMap.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

void registerVehicleComponents(engine::ComponentRegistry& r) {
    r.add<VehicleController>("VehicleController")
        .field("displayName", &VehicleController::displayName)
        .field("massKg", &VehicleController::massKg)
        .field("powerKw", &VehicleController::powerKw)
        .field("topSpeedKmh", &VehicleController::topSpeedKmh)
        .field("grip", &VehicleController::grip)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("length", &VehicleController::length)
        .field("width", &VehicleController::width)
        .field("height", &VehicleController::height)
        .field("wheelbase", &VehicleController::wheelbase)
        .field("maxSteerDegrees", &VehicleController::maxSteerDegrees);
    r.add<ChaseCamera>("ChaseCamera")
        .field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("smoothing", &ChaseCamera::smoothing);
    r.add<MiniMap>("MiniMap").field("target", &MiniMap::target).field("viewSizeMetres", &MiniMap::viewSizeMetres);
}

}  // namespace vehicle
