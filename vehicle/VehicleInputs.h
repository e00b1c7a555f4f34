#pragma once

namespace vehicle {

// The player's on-screen driving controls, class-wide like the package's settings: the on-screen widgets
// write them, the driven vehicle reads them inside each physics step. Keyboard, game controller and scripts
// come through the engine's DriveControls instead; both feed the same vehicle inputs.
struct VehicleInputs {
    // The on-screen steering wheel, -1 (full left) .. 1 (full right). The game's control code copies the
    // wheel widget's clamped value here every frame; read while VehiclePhysicsSettings::steerWithWheel.
    static inline float wheelValue = 0.0f;
    // On-screen buttons held down (VehicleInputButton).
    static inline bool throttleHeld = false;
    static inline bool brakeHeld = false;
    static inline bool leftHeld = false;
    static inline bool rightHeld = false;
    static inline bool handbrakeHeld = false;
    // The manual gear box: reverse selected (drive otherwise). Read only with the manual transmission.
    static inline bool reverseSelected = false;

    static void releaseAll() {
        throttleHeld = false;
        brakeHeld = false;
        leftHeld = false;
        rightHeld = false;
        handbrakeHeld = false;
    }
    static void reset() {
        releaseAll();
        wheelValue = 0.0f;
        reverseSelected = false;
    }
};

}  // namespace vehicle
