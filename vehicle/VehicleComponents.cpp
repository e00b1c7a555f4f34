/*
 * Binds the vehicle package's components to scene files: each class gets a type name, and each
 * listed member a key that scene data can set. Some components also expose methods as named
 * operations that scene events can call. The tuning is a record of its own that describes its
 * fields separately, so the controller can hold it as one nested field. The strings are the
 * contract with saved scenes, so renaming a C++ member is harmless while its string stays the
 * same.
 */
#include "vehicle/VehicleComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/MiniMap.h"
#include "vehicle/SteeringControlsView.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInputButton.h"
#include "vehicle/VehicleLights.h"

namespace vehicle {

// The keys of the record behind the controller's `tuning` field. A known preset replaces the whole
// record at creation, so these values count only without one.
void VehicleTuning::describeFields(engine::RecordFields<VehicleTuning>& f) {
    f.field("displayName", &VehicleTuning::displayName)
        .field("massKg", &VehicleTuning::massKg)
        .field("powerKw", &VehicleTuning::powerKw)
        .field("topSpeedKmh", &VehicleTuning::topSpeedKmh)
        .field("grip", &VehicleTuning::grip)
        .field("brakeForce", &VehicleTuning::brakeForce)
        .field("length", &VehicleTuning::length)
        .field("width", &VehicleTuning::width)
        .field("height", &VehicleTuning::height)
        .field("wheelbase", &VehicleTuning::wheelbase)
        .field("maxSteerDegrees", &VehicleTuning::maxSteerDegrees)
        .field("wheelRadius", &VehicleTuning::wheelRadius)
        .field("driveWheels", &VehicleTuning::driveWheels)
        .field("reverseTopSpeedKmh", &VehicleTuning::reverseTopSpeedKmh);
}

void registerVehicleComponents(engine::ComponentRegistry& r) {
    // Inputs and readouts such as the speed are left out, so they start from the class defaults.
    r.add<VehicleController>("VehicleController")
        .field("preset", &VehicleController::preset)
        .field("tuning", &VehicleController::tuning)
        .field("wheels", &VehicleController::wheels)
        .field("readsPlayerControls", &VehicleController::readsPlayerControls);
    // The held state is not a field, so scene data cannot start a button as pressed.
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
    r.add<VehicleLights>("VehicleLights")
        .field("brakeLights", &VehicleLights::brakeLights)
        .field("reverseLights", &VehicleLights::reverseLights)
        .field("leftIndicators", &VehicleLights::leftIndicators)
        .field("rightIndicators", &VehicleLights::rightIndicators)
        .field("indicatorDegrees", &VehicleLights::indicatorDegrees)
        .field("blinkSeconds", &VehicleLights::blinkSeconds);
    // Both members are inherited through the map view base; MiniMap itself declares only a setter.
    r.add<MiniMap>("MiniMap")
        .field("target", &MiniMap::target)
        .field("viewSizeMetres", &MiniMap::viewSizeMetres);
}

}  // namespace vehicle
