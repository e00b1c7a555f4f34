#include "vehicle/VehicleComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/MiniMap.h"
#include "vehicle/SteeringControlsView.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInputButton.h"

namespace vehicle {

void registerVehicleComponents(engine::ComponentRegistry& r) {
    r.add<VehicleController>("VehicleController")
        .field("preset", &VehicleController::preset)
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
        .field("maxSteerDegrees", &VehicleController::maxSteerDegrees)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("driveWheels", &VehicleController::driveWheels)
        .field("reverseTopSpeedKmh", &VehicleController::reverseTopSpeedKmh)
        .field("wheels", &VehicleController::wheels)
        .field("readsPlayerControls", &VehicleController::readsPlayerControls);
    r.add<VehicleInputButton>("VehicleInputButton")
        .field("control", &VehicleInputButton::control)
        .operation("Press", &VehicleInputButton::Press)
        .operation("Release", &VehicleInputButton::Release)
        .operation("SelectDrive", &VehicleInputButton::SelectDrive)
        .operation("SelectReverse", &VehicleInputButton::SelectReverse)
        .operation("ToggleGear", &VehicleInputButton::ToggleGear);
    r.add<ChaseCamera>("ChaseCamera")
        .field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("smoothing", &ChaseCamera::smoothing)
        .field("lookHeight", &ChaseCamera::lookHeight)
        .field("groundClearance", &ChaseCamera::groundClearance);
    r.add<SteeringControlsView>("SteeringControlsView")
        .field("wheel", &SteeringControlsView::wheel)
        .field("buttons", &SteeringControlsView::buttons);
    r.add<MiniMap>("MiniMap")
        .field("target", &MiniMap::target)
        .field("viewSizeMetres", &MiniMap::viewSizeMetres);
}

}  // namespace vehicle
