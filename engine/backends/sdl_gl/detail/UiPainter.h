#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/sdl_gl/GlProfile.h"
#include "engine/backends/sdl_gl/detail/FontCache.h"
#include "engine/backends/sdl_gl/detail/PassClock.h"
#include "engine/backends/sdl_gl/detail/ShaderProgram.h"
#include "engine/backends/sdl_gl/detail/SpriteMasks.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiVertex.h"

namespace engine::sdl_gl {

// How a shape is drawn: sprite, fill (amount and method: 0 horizontal, 1 vertical, 2 radial), corner
// radius in pixels, the sprite's own turn about the rectangle's centre, and the object's rotation about
// `pivot` (0..1 of the rectangle); angles in radians, anticlockwise.
struct ShapeStyle {
    SpriteShape shape = SpriteShape::Rect;
    float radius = 0.0f;
    float fill = 1.0f;
    int fillMethod = 0;
    float spriteRotation = 0.0f;
    float rotation = 0.0f;
    glm::vec2 pivot{0.5f};
    // For a rectangle that changes size frame by frame (a pop-up growing): the size whose sprite mask is
    // drawn stretched over it (0: the rectangle's own), so that the atlas does not fill with a mask a frame.
    glm::vec2 maskSize{0.0f};
};

struct TextStyle {
    float pixelSize = 24.0f;
    bool bold = false;
    int horizontal = 0;  // -1 left, 0 centre, 1 right
    int vertical = 0;    // -1 bottom, 0 middle, 1 top
    bool wrap = true;
};

// 2D drawing in framebuffer pixels: sprite shapes with fills and text, blended over what is there. What is
// painted gathers in one vertex buffer, in order, and goes to the GPU in one draw when `flush` is called:
// the glyphs of every font size and face lie in one atlas texture, so nothing else splits the draw.
class UiPainter {
  public:
    UiPainter(GlProfile profile, PassClock& clock, std::function<void(const std::string&)> warn,
              FontFiles fonts);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Starts a frame painted over a frame of that size (an atlas that ran full is emptied here, between
    // frames, and filled again by what this frame paints).
    void begin(glm::ivec2 framebufferSize);
    // Draws what was gathered: before anything else draws, and at the end of the frame.
    void flush();
    void shape(const ScreenRect& rect, const glm::vec4& color, const ShapeStyle& style = {});
    void text(std::string_view text, const ScreenRect& rect, const glm::vec4& color, const TextStyle& style);
    // Lines of `text` as they would be drawn into a rectangle `width` wide.
    std::vector<std::string> layoutLines(std::string_view text, float width, const FontAtlas& font,
                                         bool wrap) const;

    static SpriteShape spriteFromName(std::string_view name, float& rotation);

  private:
    // Sets the state the UI draws with (after something else drew).
    void bindState();

    PassClock& clock_;
    std::unique_ptr<ShaderProgram> shader_;
    UiAtlas atlas_;  // before the fonts, which place their glyphs in it
    FontCache fonts_;
    SpriteMasks masks_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    glm::ivec2 framebufferSize_{1};
    std::vector<UiVertex> batch_;
};

}  // namespace engine::sdl_gl
