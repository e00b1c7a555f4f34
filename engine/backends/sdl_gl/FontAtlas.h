#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/sdl_gl/detail/UiAtlas.h"
#include "engine/ui/UiVertex.h"

namespace engine::sdl_gl {

// One font face at one pixel height (Latin-1 and common punctuation), its glyphs in the UI's shared
// atlas, so that text of every size and face draws with the one texture. Glyphs are drawn into the atlas
// the first time a text needs them: a title in large letters costs its few glyphs, not a whole alphabet.
// Texture coordinates are in texels of the atlas. When the atlas is cleared, the glyphs are drawn again
// as texts need them.
class FontAtlas {
  public:
    // `fontData` and `atlas` must outlive the font. Returns null when the data is not a usable font.
    static std::unique_ptr<FontAtlas> bake(const std::vector<unsigned char>& fontData, float pixelHeight,
                                           UiAtlas& atlas);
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
    GLuint texture() const { return atlas_->texture(); }
    int side() const { return atlas_->side(); }

    static std::vector<std::uint32_t> decodeUtf8(std::string_view text);

  private:
    struct Glyphs;  // the face, the glyphs drawn so far and where they lie

    explicit FontAtlas(UiAtlas& atlas);
    // Where the glyph of `codepoint` (or of the replacement mark) lies among the ranges.
    bool locate(std::uint32_t codepoint, int& range, int& index) const;
    // The glyph's packed place and metrics, drawn into the texture first if it is not there yet.
    const void* glyph(int range, int index) const;

    float pixelHeight_ = 0.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
    UiAtlas* atlas_;
    std::unique_ptr<Glyphs> glyphs_;  // a cache filled by the const lookups
};

}  // namespace engine::sdl_gl
