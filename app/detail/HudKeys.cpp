/*
 * Two fixed tables tie key names and controller button names to HUD operations, built anew at each
 * call. Return and Keypad Enter share ObjectiveOk, and ChangeCamera, EngineStart and
 * SwitchSteerControl can be reached from both tables.
 */
#include "app/detail/HudKeys.h"

namespace app {

std::vector<engine::sdl_gl::KeyBinding> hudKeys() {
    return {
        {"C", "ChangeCamera", ""},
        {"P", "GamePause", "true"},
        {"Return", "ObjectiveOk", ""},
        {"Keypad Enter", "ObjectiveOk", ""},
        {"R", "GameRestart", ""},
        {"N", "NextLevel", ""},
        {"I", "EngineStart", ""},
        {"T", "SwitchSteerControl", ""},
        {"G", "ChangeVehicleTransmision", ""},
        {"B", "BirdsEyeView.Hold", "", true},  // the bird's-eye view shows while B is held
    };
}

std::vector<engine::sdl_gl::KeyBinding> hudControllerButtons() {
    return {
        {"y", "ChangeCamera", ""},
        {"x", "EngineStart", ""},
        {"back", "SwitchSteerControl", ""},
    };
}

}  // namespace app
