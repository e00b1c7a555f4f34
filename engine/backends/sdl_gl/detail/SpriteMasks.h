#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <tuple>
#include <vector>

#include "engine/backends/sdl_gl/detail/UiAtlas.h"
#include "engine/render/ShaderSources.h"

namespace engine::sdl_gl {

// Coverage masks of the drawn sprite shapes (rings, wheels, arrows, triangles, pause bars, pedals,
// crosses, stars) in the UI's atlas, one per shape and whole-pixel size, made the first time a shape is
// drawn at that size. The UI shader then samples a mask instead of working out every shape's distance
// at every pixel; rectangles, rounded rectangles and circles stay worked out in the shader (cheap, and
// exact at any size).
class SpriteMasks {
  public:
    explicit SpriteMasks(UiAtlas& atlas) : atlas_(atlas) {}

    // Whether `shape` is drawn from a mask.
    static bool masked(SpriteShape shape);
    // Where the w x h mask of `shape` lies in the atlas (made now if needed); false when the atlas has no
    // room for it this frame.
    bool find(SpriteShape shape, int w, int h, glm::ivec2& at);
    // Coverage (0..1) of the shape at local point p (pixels from the centre, y up) in a rectangle of half
    // size `hs`: what the shader would work out there.
    static float coverage(SpriteShape shape, glm::vec2 p, glm::vec2 hs);

  private:
    UiAtlas& atlas_;
    std::uint32_t generation_ = 0;
    std::map<std::tuple<int, int, int>, glm::ivec2> places_;
    std::vector<unsigned char> pixels_;  // the mask being made
};

}  // namespace engine::sdl_gl
