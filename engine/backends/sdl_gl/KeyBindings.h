#pragma once

#include <SDL.h>

#include <string_view>

namespace engine::sdl_gl {

// Keyboard keys, by position (scancode), so WASD works on any layout.
enum class HeldControl { Throttle, Brake, Left, Right, Handbrake, TiltLeft, TiltRight };

struct DriveKey {
    SDL_Scancode key;
    HeldControl control;
};

// A key that taps the HUD button bound to `operation` (and, when given, that argument as text).
struct ButtonKey {
    SDL_Scancode key;
    std::string_view operation;
    std::string_view argument;
};

// Two keys may share a control, which stays held while either is down. InputMapper::applyTilt
// names Q and E itself, so moving the tilt keys means changing both places.
inline constexpr DriveKey kDriveKeys[] = {
    {SDL_SCANCODE_UP, HeldControl::Throttle},     {SDL_SCANCODE_W, HeldControl::Throttle},
    {SDL_SCANCODE_DOWN, HeldControl::Brake},      {SDL_SCANCODE_S, HeldControl::Brake},
    {SDL_SCANCODE_LEFT, HeldControl::Left},       {SDL_SCANCODE_A, HeldControl::Left},
    {SDL_SCANCODE_RIGHT, HeldControl::Right},     {SDL_SCANCODE_D, HeldControl::Right},
    {SDL_SCANCODE_SPACE, HeldControl::Handbrake}, {SDL_SCANCODE_Q, HeldControl::TiltLeft},
    {SDL_SCANCODE_E, HeldControl::TiltRight},
};

inline constexpr ButtonKey kButtonKeys[] = {
    {SDL_SCANCODE_C, "ChangeCamera", ""},
    {SDL_SCANCODE_P, "GamePause", "true"},
    {SDL_SCANCODE_RETURN, "ObjectiveOk", ""},
    {SDL_SCANCODE_KP_ENTER, "ObjectiveOk", ""},
    {SDL_SCANCODE_R, "GameRestart", ""},
    {SDL_SCANCODE_N, "NextLevel", ""},
    {SDL_SCANCODE_I, "EngineStart", ""},
    {SDL_SCANCODE_T, "SwitchSteerControl", ""},
    {SDL_SCANCODE_G, "ChangeVehicleTransmision", ""},
};

// Game controller buttons that tap HUD buttons, and the one that is the back key.
struct ControllerButtonKey {
    SDL_GameControllerButton button;
    std::string_view operation;
    std::string_view argument;
};

inline constexpr ControllerButtonKey kControllerButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_Y, "ChangeCamera", ""},
    {SDL_CONTROLLER_BUTTON_X, "EngineStart", ""},
    {SDL_CONTROLLER_BUTTON_BACK, "SwitchSteerControl", ""},
};

}  // namespace engine::sdl_gl
