#include "vehicle/VehicleInputButton.h"

#include "vehicle/VehicleInputs.h"

namespace vehicle {
namespace {

bool& heldFlag(VehicleInputButton::Control control) {
    switch (control) {
        case VehicleInputButton::Control::Brake:
            return VehicleInputs::brakeHeld;
        case VehicleInputButton::Control::Left:
            return VehicleInputs::leftHeld;
        case VehicleInputButton::Control::Right:
            return VehicleInputs::rightHeld;
        case VehicleInputButton::Control::Handbrake:
            return VehicleInputs::handbrakeHeld;
        case VehicleInputButton::Control::Throttle:
            break;
    }
    return VehicleInputs::throttleHeld;
}

}  // namespace

void VehicleInputButton::setHeld(bool held) {
    // A button lets go only of a press it made: one that goes away without having been pressed leaves the
    // control as it is.
    if (held == held_) {
        return;
    }
    held_ = held;
    heldFlag(control) = held;
}

void VehicleInputButton::SelectDrive() {
    VehicleInputs::reverseSelected = false;
}

void VehicleInputButton::SelectReverse() {
    VehicleInputs::reverseSelected = true;
}

void VehicleInputButton::ToggleGear() {
    VehicleInputs::reverseSelected = !VehicleInputs::reverseSelected;
}

}  // namespace vehicle
