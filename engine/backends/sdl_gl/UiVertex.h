#pragma once

#include <glm/glm.hpp>

namespace engine::sdl_gl {

// A vertex of 2D drawing, in framebuffer pixels (origin bottom-left).
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

}  // namespace engine::sdl_gl
