#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/ui/UiSystem.h"

namespace engine {

// Where the parts of an ad screen lie on a screen of `size` pixels: shared by drawing and tap routing.
struct AdScreenLayout {
    // The close control of a full-screen card: a round button in the top-right corner.
    static ScreenRect closeControl(glm::vec2 size);
    static ScreenRect card(glm::vec2 size);
    // A 320 x 50 dp banner at `position`, no wider than the screen. A dp is two units of the UI's reference
    // canvas (1280 x 720 units stand for a 640 x 360 dp landscape phone), so it scales with the UI:
    // `uiScale` is the UI's pixels per canvas unit.
    static ScreenRect banner(glm::vec2 size, std::string_view position, float uiScale = 1.0f);
};

}  // namespace engine
