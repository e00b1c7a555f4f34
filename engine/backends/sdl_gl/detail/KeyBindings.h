/*
 * A constant table that pairs physical keys with driving controls; it holds no key state of its
 * own.
 */
#pragma once

#include <SDL.h>

#include <string_view>

namespace engine::sdl_gl {

// The driving keys, by position (scancode), so WASD works on any layout.
enum class HeldControl { Throttle, Brake, Left, Right, Handbrake, TiltLeft, TiltRight };

struct DriveKey {
    SDL_Scancode key;
    HeldControl control;
};

// Each key appears once, but Throttle, Brake, Left and Right appear twice, so a search from
// control to key has to expect more than one match.
inline constexpr DriveKey kDriveKeys[] = {
    {SDL_SCANCODE_UP, HeldControl::Throttle},     {SDL_SCANCODE_W, HeldControl::Throttle},
    {SDL_SCANCODE_DOWN, HeldControl::Brake},      {SDL_SCANCODE_S, HeldControl::Brake},
    {SDL_SCANCODE_LEFT, HeldControl::Left},       {SDL_SCANCODE_A, HeldControl::Left},
    {SDL_SCANCODE_RIGHT, HeldControl::Right},     {SDL_SCANCODE_D, HeldControl::Right},
    {SDL_SCANCODE_SPACE, HeldControl::Handbrake}, {SDL_SCANCODE_Q, HeldControl::TiltLeft},
    {SDL_SCANCODE_E, HeldControl::TiltRight},
};

}  // namespace engine::sdl_gl
