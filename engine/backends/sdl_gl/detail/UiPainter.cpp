/*
 * Gathers sprites and glyphs as coloured triangles in one vertex list and draws them together, in
 * the order they were painted. A shape becomes two triangles, with a place in the atlas if it has
 * a mask; text is broken into lines whose glyph quads the font appends to the same list. Gathered
 * vertices depend on the framebuffer size and on the atlas's contents, so the list is drawn before
 * either of these changes at the start of a frame.
 */
#include "engine/backends/sdl_gl/detail/UiPainter.h"

#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace engine::sdl_gl {
namespace {

// Ties a sprite name to its shape and to the turn, in radians anticlockwise, that the shape needs
// to look as named.
struct SpriteName {
    std::string_view name;
    SpriteShape shape;
    float rotation;
};
constexpr float kQuarter = glm::half_pi<float>();
constexpr int kMaxMask = 512;  // a larger sprite draws its mask of this size stretched
// The arrow shape points right, so the other directions are turns of it and share its masks:
// "arrowleft" is two quarter turns, "arrowdown" one clockwise.
constexpr SpriteName kSprites[] = {
    {"rounded", SpriteShape::Rounded, 0.0f},
    {"circle", SpriteShape::Circle, 0.0f},
    {"ring", SpriteShape::Ring, 0.0f},
    {"wheel", SpriteShape::Wheel, 0.0f},
    {"arrow", SpriteShape::Arrow, 0.0f},
    {"arrowright", SpriteShape::Arrow, 0.0f},
    {"arrowup", SpriteShape::Arrow, kQuarter},
    {"arrowleft", SpriteShape::Arrow, 2.0f * kQuarter},
    {"arrowdown", SpriteShape::Arrow, -kQuarter},
    {"triangle", SpriteShape::Triangle, 0.0f},
    {"pause", SpriteShape::Pause, 0.0f},
    {"pedal", SpriteShape::Pedal, 0.0f},
    {"cross", SpriteShape::Cross, 0.0f},
    {"close", SpriteShape::Cross, 0.0f},
    {"star", SpriteShape::Star, 0.0f},
};

}  // namespace

// Matches the whole name exactly. Any other name, the empty one included, gives a plain rectangle,
// and the rotation is written in either case.
SpriteShape UiPainter::spriteFromName(std::string_view name, float& rotation) {
    for (const auto& s : kSprites) {
        if (s.name == name) {
            rotation = s.rotation;
            return s.shape;
        }
    }
    rotation = 0.0f;
    return SpriteShape::Rect;
}

UiPainter::UiPainter(GlProfile profile, PassClock& clock, std::function<void(const std::string&)> warn,
                     FontFiles fonts)
    : clock_(clock),
      shader_(std::make_unique<ShaderProgram>(profile, "ui", ShaderSources::uiVertex(),
                                              ShaderSources::uiFragment())),
      fonts_(atlas_, std::move(warn), std::move(fonts)),
      masks_(atlas_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array is bound first so that it records the attributes below, and each attribute
    // takes the buffer bound at the time of its call. The buffer may still be empty then.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, rectSize)));
    glEnableVertexAttribArray(4);
    // These four floats are the look that shape fills in: shape number, corner radius, fill amount
    // and fill method.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, texel)));
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiPainter::begin(glm::ivec2 framebufferSize) {
    if (framebufferSize != framebufferSize_) {
        // Must run before the size is replaced: what was gathered is in pixels of the old size,
        // and the drawing state takes its viewport from this field.
        flush();
        framebufferSize_ = framebufferSize;
    }
    if (atlas_.full()) {
        flush();  // what was gathered still refers to the atlas's places
        atlas_.clear();
    }
}

void UiPainter::bindState() {
    glViewport(0, 0, framebufferSize_.x, framebufferSize_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The alpha channel uses a source factor of one so that the target gathers true coverage: 0.5
    // painted over 0 leaves 0.5, where the colour's factor would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_->use();
    shader_->set("uScreen", glm::vec2(framebufferSize_));
    shader_->set("uTexture", 0);
}

void UiPainter::flush() {
    // Returns before touching any GL state, so an extra flush costs nothing.
    if (batch_.empty()) {
        return;
    }
    bindState();
    // The atlas goes on unit 0 even for shapes alone: the shadow map may still sit there, and WebGL refuses
    // every draw while a depth-compare texture is bound under a plain sampler.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Gives the buffer new storage on each flush, so the driver need not wait for a draw that
    // still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(UiVertex)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    clock_.countDraw();
    batch_.clear();
}

void UiPainter::shape(const ScreenRect& rect, const glm::vec4& color, const ShapeStyle& style) {
    const glm::vec2 size = rect.size();
    // Leaves early when nothing would be seen, which also keeps the atlas free of masks for such
    // shapes.
    if (size.x <= 0.0f || size.y <= 0.0f || color.a <= 0.0f || style.fill <= 0.0f) {
        return;
    }
    // Turns anticlockwise with y up: a quarter turn about the origin takes (1, 0) to (0, 1).
    auto turn = [](glm::vec2 p, glm::vec2 about, float angle) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        const glm::vec2 d = p - about;
        return about + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    };
    const glm::vec2 pivot = rect.min + size * style.pivot;
    const glm::vec2 centre = rect.center();
    auto place = [&](glm::vec2 p) {
        // The sprite's own turn comes first, about the centre of the unturned rectangle. The other
        // way round, the object's rotation could already have moved that centre away.
        return turn(turn(p, centre, style.spriteRotation), pivot, style.rotation);
    };
    // The shapes the shader does not work out itself are sampled from their masks in the atlas.
    const bool masked = SpriteMasks::masked(style.shape);
    glm::ivec2 at(0);
    glm::vec2 maskSize(0.0f);
    if (masked) {
        const glm::vec2 wanted = style.maskSize.x > 0.0f && style.maskSize.y > 0.0f ? style.maskSize : size;
        // Masks exist only in whole pixels from 1 to kMaxMask a side: 700.4 x 300.2 asks for 512 x
        // 300, and 0.3 is raised to 1.
        const glm::ivec2 m = glm::clamp(glm::ivec2(glm::round(wanted)), glm::ivec2(1), glm::ivec2(kMaxMask));
        if (!masks_.find(style.shape, m.x, m.y, at)) {
            return;  // no room until the atlas is emptied, next frame
        }
        maskSize = glm::vec2(m);
    }
    // A masked shape goes out under the glyphs' shape number, so the shader samples it from the
    // atlas as it does a letter.
    const glm::vec4 look(masked ? kGlyphShape : static_cast<float>(style.shape), style.radius, style.fill,
                         static_cast<float>(style.fillMethod));
    auto vertex = [&](glm::vec2 corner, glm::vec2 uv) {
        // Only the position is turned; uv and size describe the unturned rectangle, so a fill
        // turns with its shape. A 40 x 20 mask at (1, 1) spans texels 1 to 41 and 1 to 21, while
        // an unmasked shape has zero for its texel.
        return UiVertex{place(corner), uv, color, size, look, glm::vec2(at) + uv * maskSize};
    };
    const UiVertex a = vertex(rect.min, {0.0f, 0.0f});
    const UiVertex b = vertex({rect.max.x, rect.min.y}, {1.0f, 0.0f});
    const UiVertex d = vertex(rect.max, {1.0f, 1.0f});
    const UiVertex e = vertex({rect.min.x, rect.max.y}, {0.0f, 1.0f});
    // Two triangles that share the diagonal from a to d, written out as six vertices because the
    // draw uses no index buffer.
    batch_.insert(batch_.end(), {a, b, d, a, d, e});
}

std::vector<std::string> UiPainter::layoutLines(std::string_view text, float width, const FontAtlas& font,
                                                bool wrap) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so a closing line break gives one more empty
    // line: "a\n" becomes "a" and "".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t pos = 0;
        // Words are cut at single spaces. Spaces at the start of a line vanish, as an empty line
        // takes the next word without a space, while double spaces between words are kept.
        while (pos <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
            const std::string_view word = paragraph.substr(pos, space - pos);
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The whole candidate line is measured, not the sum of its words. A line that is still
            // empty takes its word whatever the width, so a word too long for the rectangle stays
            // whole on a line of its own.
            if (wrap && !line.empty() && width > 0.0f && font.measure(candidate) > width) {
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            pos = space + 1;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void UiPainter::text(std::string_view text, const ScreenRect& rect, const glm::vec4& color,
                     const TextStyle& style) {
    if (text.empty() || color.a <= 0.0f) {
        return;
    }
    const FontAtlas* font = fonts_.atlas(style.bold, style.pixelSize);
    if (!font) {
        return;
    }
    const std::vector<std::string> lines = layoutLines(text, rect.size().x, *font, style.wrap);
    const float lineHeight = font->lineHeight();
    const float block = lineHeight * static_cast<float>(lines.size());
    // The top edge of the block of lines, with y up. Three lines of 20 in a rectangle from 0 to
    // 100 start at 100, 60 or 80 for top, bottom and middle; a block taller than the rectangle
    // runs over its edges.
    float top = style.vertical > 0   ? rect.max.y
                : style.vertical < 0 ? rect.min.y + block
                                     : rect.center().y + block * 0.5f;
    for (const std::string& line : lines) {
        const float w = font->measure(line);
        const float x = style.horizontal < 0   ? rect.min.x
                        : style.horizontal > 0 ? rect.max.x - w
                                               : rect.center().x - w * 0.5f;
        // Half of the line's extra height goes above the glyphs: with a line height of 24, a pixel
        // height of 20 and an ascent of 15, a line whose top is 80 has its baseline at 80 - 2 - 15
        // = 63.
        const float baseline = top - (lineHeight - font->pixelHeight()) * 0.5f - font->ascent();
        // Whole pixels keep the glyphs from blurring under the atlas's linear filter.
        font->appendQuads(line, {std::round(x), std::round(baseline)}, color, batch_);
        top -= lineHeight;
    }
}

}  // namespace engine::sdl_gl
