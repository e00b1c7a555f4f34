/*
 * Turns UTF-8 text into textured quads, drawing each glyph into the shared atlas on first use.
 * Text is decoded to code points, locate maps each to a slot in the fixed ranges, and glyph fills
 * that slot if needed. measure and appendQuads both go through this path, so measuring also draws
 * glyphs. The atlas generation ties the stored places to its present content, and a change of it
 * empties every slot.
 */
#include "engine/backends/sdl_gl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::sdl_gl {
namespace {

struct CodepointRange {
    std::uint32_t first;
    int count;
};
// Latin-1, general punctuation (dashes, quotes, bullet, ellipsis), the euro sign, arrows.
constexpr CodepointRange kRanges[] = {{32, 224}, {0x2010, 0x30}, {0x20AC, 1}, {0x2190, 4}};
// Must lie inside kRanges, since locate falls back to it for characters outside them.
constexpr std::uint32_t kReplacement = '?';

}  // namespace

std::vector<std::uint32_t> FontAtlas::decodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Strips the length bits from the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F,
        // leaving 2; the next bytes add 0x02 and 0x2C, which makes 0x20AC.
        std::uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        out.push_back(ok ? cp : kReplacement);
        // After a bad sequence only one byte is skipped, so C3 followed by "A" gives "?" and then
        // "A" instead of swallowing the letter.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

struct FontAtlas::Glyphs {
    stbtt_fontinfo info{};
    float scale = 1.0f;
    std::vector<std::vector<stbtt_packedchar>> packed;  // per range
    std::vector<std::vector<bool>> drawn;               // per range: in the atlas (or empty)
    std::uint32_t generation = 0;                       // of the atlas the places are in
    std::vector<unsigned char> bitmap;                  // the glyph being drawn
};

FontAtlas::FontAtlas(UiAtlas& atlas) : atlas_(&atlas), glyphs_(std::make_unique<Glyphs>()) {}

std::unique_ptr<FontAtlas> FontAtlas::bake(const std::vector<unsigned char>& fontData, float pixelHeight,
                                           UiAtlas& shared) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas(shared));
    Glyphs& g = *atlas->glyphs_;
    if (fontData.empty() ||
        !stbtt_InitFont(&g.info, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0))) {
        return nullptr;
    }
    atlas->pixelHeight_ = pixelHeight;
    g.scale = stbtt_ScaleForPixelHeight(&g.info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&g.info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * g.scale;
    // stb_truetype reports descent as a negative number, so subtracting it adds to the height.
    // With ascent 1500, descent -500, gap 0 and 20 pixels, the scale is 0.01, the ascent 15 and
    // the line height 20.
    atlas->lineHeight_ = static_cast<float>(ascent - descent + gap) * g.scale;
    for (const auto& r : kRanges) {
        // The slots get their full size here and are not resized later, so the pointers glyph()
        // returns stay valid, though a clear resets what they point to.
        g.packed.emplace_back(static_cast<std::size_t>(r.count));
        g.drawn.emplace_back(static_cast<std::size_t>(r.count), false);
    }
    g.generation = shared.generation();
    return atlas;
}

FontAtlas::~FontAtlas() = default;

// U+00E9 gives range 0, index 201. Anything outside the ranges, a newline included, becomes "?" at
// range 0, index 31. The test against kReplacement stops the recursion after one step.
bool FontAtlas::locate(std::uint32_t codepoint, int& range, int& index) const {
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        const auto& r = kRanges[i];
        if (codepoint >= r.first && codepoint < r.first + static_cast<std::uint32_t>(r.count)) {
            range = static_cast<int>(i);
            index = static_cast<int>(codepoint - r.first);
            return true;
        }
    }
    return codepoint != kReplacement && locate(kReplacement, range, index);
}

const void* FontAtlas::glyph(int range, int index) const {
    Glyphs& g = *glyphs_;
    const auto r = static_cast<std::size_t>(range);
    const auto i = static_cast<std::size_t>(index);
    // This check comes before the slot is used, because places from an earlier generation may now
    // hold other glyphs.
    if (g.generation != atlas_->generation()) {
        // The atlas was cleared: every glyph is drawn again when next needed.
        for (std::size_t k = 0; k < g.packed.size(); ++k) {
            std::fill(g.packed[k].begin(), g.packed[k].end(), stbtt_packedchar{});
            std::fill(g.drawn[k].begin(), g.drawn[k].end(), false);
        }
        g.generation = atlas_->generation();
    }
    stbtt_packedchar& c = g.packed[r][i];
    if (g.drawn[r][i]) {
        return &c;
    }
    // As a packed font range places a glyph: its box at the scale, its advance, its bitmap in the texture.
    const int glyphIndex = stbtt_FindGlyphIndex(&g.info, static_cast<int>(kRanges[r].first) + index);
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&g.info, glyphIndex, &advance, &bearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&g.info, glyphIndex, g.scale, g.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    c.xadvance = g.scale * static_cast<float>(advance);
    // A visible glyph stays marked as not drawn until add succeeds, so one that found no room is
    // tried again at the next call.
    g.drawn[r][i] = w <= 0 || h <= 0;  // a blank glyph (a space) needs no room
    if (atlas_->full()) {
        return &c;  // no room until the atlas is cleared: the advance, but no quad
    }
    g.bitmap.assign(static_cast<std::size_t>(std::max(w, 0) * std::max(h, 0)), 0);
    if (w > 0 && h > 0) {
        stbtt_MakeGlyphBitmap(&g.info, g.bitmap.data(), w, h, w, g.scale, g.scale, glyphIndex);
    }
    glm::ivec2 at(0);
    if (w > 0 && h > 0 && atlas_->add(w, h, g.bitmap.data(), at)) {
        g.drawn[r][i] = true;
        const int x = at.x;
        const int y = at.y;
        c.x0 = static_cast<unsigned short>(x);
        c.y0 = static_cast<unsigned short>(y);
        c.x1 = static_cast<unsigned short>(x + w);
        c.y1 = static_cast<unsigned short>(y + h);
        // Offsets from the pen in whole pixels with y pointing down, so yoff is negative for a
        // glyph that rises above the baseline.
        c.xoff = static_cast<float>(x0);
        c.yoff = static_cast<float>(y0);
        c.xoff2 = static_cast<float>(x0 + w);
        c.yoff2 = static_cast<float>(y0 + h);
    }
    return &c;
}

// Sums the same advances that move the pen in appendQuads, so the width matches the drawn text. No
// kerning is applied.
float FontAtlas::measure(std::string_view utf8) const {
    float width = 0.0f;
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        int range = 0;
        int index = 0;
        if (locate(cp, range, index)) {
            width += static_cast<const stbtt_packedchar*>(glyph(range, index))->xadvance;
        }
    }
    return width;
}

void FontAtlas::appendQuads(std::string_view utf8, glm::vec2 baseline, const glm::vec4& color,
                            std::vector<UiVertex>& out) const {
    float x = 0.0f;
    float y = 0.0f;
    for (std::uint32_t cp : decodeUtf8(utf8)) {
        int range = 0;
        int index = 0;
        if (!locate(cp, range, index)) {
            continue;
        }
        stbtt_aligned_quad q;
        // A 1 x 1 "texture": the coordinates stay in texels.
        stbtt_GetPackedQuad(static_cast<const stbtt_packedchar*>(glyph(range, index)), 1, 1, 0, &x, &y, &q,
                            0);
        // Only the left edge is rounded and the width is added after: 10.4 to 17.4 becomes 10 to
        // 17, keeping one texel per pixel. The pen x itself stays unrounded, so errors do not
        // build up. Subtracting y turns stb's downward axis up: with the baseline at 100, a y0 of
        // -12 gives 112.
        const glm::vec2 p0(baseline.x + std::round(q.x0), baseline.y - q.y0);
        const glm::vec2 p1(baseline.x + std::round(q.x0) + (q.x1 - q.x0), baseline.y - q.y1);
        const glm::vec2 none(0.0f);
        const glm::vec4 look(kGlyphShape, 0.0f, 1.0f, 0.0f);
        const UiVertex a{{p0.x, p0.y}, {q.s0, q.t0}, color, none, look, {q.s0, q.t0}};
        const UiVertex b{{p1.x, p0.y}, {q.s1, q.t0}, color, none, look, {q.s1, q.t0}};
        const UiVertex c{{p1.x, p1.y}, {q.s1, q.t1}, color, none, look, {q.s1, q.t1}};
        const UiVertex d{{p0.x, p1.y}, {q.s0, q.t1}, color, none, look, {q.s0, q.t1}};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace engine::sdl_gl
