#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UiVertex.h"

namespace engine::sdl_gl {

// One font face at one pixel height in a single-channel texture (Latin-1 and common punctuation). Glyphs
// are drawn into the texture the first time a text needs them, and the texture grows (keeping every
// glyph where it lies) when it is full: a title in large letters costs its few glyphs, not a whole
// alphabet. Texture coordinates are in texels, so that a growth leaves the quads already made valid.
class FontAtlas {
  public:
    // `fontData` must outlive the atlas. Returns null when the data is not a usable font.
    static std::unique_ptr<FontAtlas> bake(const std::vector<unsigned char>& fontData, float pixelHeight);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    float measure(std::string_view utf8) const;
    // Appends two triangles per glyph, the pen starting at `baseline` (pixels, y up).
    void appendQuads(std::string_view utf8, glm::vec2 baseline, const glm::vec4& color,
                     std::vector<UiVertex>& out) const;
    GLuint texture() const { return texture_; }
    int side() const { return side_; }

    static std::vector<std::uint32_t> decodeUtf8(std::string_view text);

  private:
    struct Glyphs;  // the face, the glyphs drawn so far and where they lie

    FontAtlas();
    // Where the glyph of `codepoint` (or of the replacement mark) lies among the ranges.
    bool locate(std::uint32_t codepoint, int& range, int& index) const;
    // The glyph's packed place and metrics, drawn into the texture first if it is not there yet.
    const void* glyph(int range, int index) const;
    // Finds room for a w x h glyph, growing the texture when it is full; false when it cannot grow.
    bool place(int w, int h, int& x, int& y) const;
    void allocate(int side) const;

    float pixelHeight_ = 0.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
    mutable int side_ = 0;
    mutable GLuint texture_ = 0;
    std::unique_ptr<Glyphs> glyphs_;  // a cache filled by the const lookups
};

}  // namespace engine::sdl_gl
