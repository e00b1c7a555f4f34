/*
 * Keeps the zero point of tilt steering the same in the preferences and in the vehicle package:
 * start loads it, and a tap measures, stores and applies a new one.
 */
#include "game/controls/TiltCentre.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/PreferenceKeys.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace game {

float TiltCentre::Stored(const engine::Preferences& prefs) {
    const float centre = prefs.getFloat(keys::tiltcentre, 0.0f);
    // NaN and infinity fail the first test, so a stored NaN or 1.5 both give 0.
    return std::isfinite(centre) && std::abs(centre) <= 1.0f ? centre : 0.0f;
}

void TiltCentre::onStart() {
    vehicle::VehiclePhysicsSettings::tiltCentre = Stored(engine().prefs());
    if (label) {
        label->text = "SET CENTRE";
    }
}

void TiltCentre::SetTiltCentre() {
    const float tilt = engine().input().acceleration().x;
    // Finiteness is tested first because clamp would let a NaN through into the store; a reading
    // of 1.3 is kept as 1.
    const float centre = std::isfinite(tilt) ? std::clamp(tilt, -1.0f, 1.0f) : 0.0f;
    engine().prefs().setFloat(keys::tiltcentre, centre);
    vehicle::VehiclePhysicsSettings::tiltCentre = centre;
    if (label) {
        label->text = "CENTRE SET";
    }
}

}  // namespace game
