/*
 * Registers the control components under string names, attaching to some of them the fields and
 * operations that can be reached by name.
 */
#include "game/controls/ControlsComponents.h"

#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"
#include "game/controls/HitRumble.h"
#include "game/controls/SteeringWheelScript.h"
#include "game/controls/TiltCentre.h"
#include "game/controls/Vehicle_UIController.h"

namespace game {

void registerControlsComponents(engine::ComponentRegistry& r) {
    // The strings repeat the member names letter for letter, Transmision included. The compiler
    // does not compare the two, so renaming a method leaves its registered name as it was.
    r.add<Vehicle_UIController>("Vehicle_UIController")
        .operation("EngineStart", &Vehicle_UIController::EngineStart)
        .operation("SwitchSteerControl", &Vehicle_UIController::SwitchSteerControl)
        .operation("ChangeVehicleTransmision", &Vehicle_UIController::ChangeVehicleTransmision)
        .operation("ChangeSteerControlRuntime", &Vehicle_UIController::ChangeSteerControlRuntime)
        .operation("ChangeVehicleTransmisionType", &Vehicle_UIController::ChangeVehicleTransmisionType);
    r.add<SteeringWheelScript>("SteeringWheelScript")
        .field("UI_Element", &SteeringWheelScript::UI_Element)
        .field("wheelReleasedSpeed", &SteeringWheelScript::wheelReleasedSpeed);
    r.add<HitRumble>("HitRumble");
    // Here one component offers both kinds of entry: label as a field to set and SetTiltCentre as
    // an operation to call.
    r.add<TiltCentre>("TiltCentre")
        .field("label", &TiltCentre::label)
        .operation("SetTiltCentre", &TiltCentre::SetTiltCentre);
}

}  // namespace game
