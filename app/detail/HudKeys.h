#pragma once

#include <vector>

#include "engine/backends/sdl_gl/WindowOptions.h"

namespace app {

// The game's keyboard and controller shortcuts for HUD buttons (the driving keys and the back key are the
// window backend's own): each taps the button bound to that operation, as a finger would.
std::vector<engine::sdl_gl::KeyBinding> hudKeys();
std::vector<engine::sdl_gl::KeyBinding> hudControllerButtons();

}  // namespace app
