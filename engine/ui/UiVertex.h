#pragma once

#include <glm/glm.hpp>

namespace engine {

// A vertex of 2D drawing, in framebuffer pixels (origin bottom-left). Every vertex carries what its shape
// needs, so that a whole frame of UI goes to the GPU in one buffer: `shape` is (sprite shape, corner
// radius in pixels, fill amount, fill method), with a negative shape for what is sampled from the bound
// atlas at `texel` (a glyph, or a sprite's mask); `uv` runs 0..1 over the rectangle, for the fill.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 rectSize;
    glm::vec4 shape;
    glm::vec2 texel{0.0f};
};

// `shape.x` of the vertices of what is sampled from the atlas.
constexpr float kGlyphShape = -1.0f;

}  // namespace engine
