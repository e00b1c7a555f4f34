#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/ui/UiSystem.h"

namespace engine::sdl_gl {

// Where the parts of an ad screen lie on a screen of `size` pixels: shared by drawing and tap routing.
struct AdScreenLayout {
    // The close control of a full-screen card: a round button in the top-right corner.
    static ScreenRect closeControl(glm::vec2 size);
    static ScreenRect card(glm::vec2 size);
    // A 320x50 banner (in units of 1/360 of the screen height) at `position`.
    static ScreenRect banner(glm::vec2 size, std::string_view position);
};

}  // namespace engine::sdl_gl
