#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/sdl_gl/UiVertex.h"

namespace engine::sdl_gl {

// One font face baked at one pixel height into a single-channel texture (Latin-1 and common punctuation).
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

    static std::vector<std::uint32_t> decodeUtf8(std::string_view text);

  private:
    FontAtlas() = default;
    // Where the glyph of `codepoint` (or of the replacement mark) lies among the packed ranges.
    bool locate(std::uint32_t codepoint, int& range, int& index) const;
    const void* glyph(int range, int index) const;

    float pixelHeight_ = 0.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
    int side_ = 0;
    GLuint texture_ = 0;
    std::vector<std::vector<unsigned char>> packed_;  // stbtt_packedchar arrays, one per range
};

}  // namespace engine::sdl_gl
