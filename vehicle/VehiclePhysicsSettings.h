#pragma once

namespace vehicle {

enum class SpeedUnit { KilometresPerHour, MilesPerHour };

// The vehicle package's global settings, shared by every vehicle (class-wide, like the package itself).
struct VehiclePhysicsSettings {
    static inline bool steerWithWheel = false;          // the on-screen wheel steers
    static inline bool steerWithAccelerometer = false;  // device tilt steers; neither: left/right buttons
    static inline bool automaticGearShifting = true;
    static inline float tiltSensitivity = 0.0f;
    static inline float tiltCentre = 0.0f;  // the sideways tilt (g) at which tilt steering goes straight
    static inline SpeedUnit speedUnit = SpeedUnit::KilometresPerHour;

    static void reset() {
        steerWithWheel = false;
        steerWithAccelerometer = false;
        automaticGearShifting = true;
        tiltSensitivity = 0.0f;
        tiltCentre = 0.0f;
        speedUnit = SpeedUnit::KilometresPerHour;
    }
};

}  // namespace vehicle
