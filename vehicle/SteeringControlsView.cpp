/*
 * Shows or hides the steering widgets from the shared settings at each update, so a changed
 * setting takes effect at the next one; wheel steering outranks tilt.
 */
#include "vehicle/SteeringControlsView.h"

#include "engine/SceneObject.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace vehicle {

void SteeringControlsView::onUpdate() {
    const bool byWheel = VehiclePhysicsSettings::steerWithWheel;
    const bool byButtons = !byWheel && !VehiclePhysicsSettings::steerWithAccelerometer;
    if (wheel) {
        wheel->setActive(byWheel);
    }
    for (engine::SceneObject* button : buttons) {
        if (button) {
            button->setActive(byButtons);
        }
    }
}

}  // namespace vehicle
