#include "engine/backends/sdl_gl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cmath>

namespace engine::sdl_gl {
namespace {

struct CodepointRange {
    std::uint32_t first;
    int count;
};
// Latin-1, general punctuation (dashes, quotes, bullet, ellipsis), the euro sign, arrows.
constexpr CodepointRange kRanges[] = {{32, 224}, {0x2010, 0x30}, {0x20AC, 1}, {0x2190, 4}};
constexpr std::uint32_t kReplacement = '?';

}  // namespace

std::vector<std::uint32_t> FontAtlas::decodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        out.push_back(ok ? cp : kReplacement);
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

std::unique_ptr<FontAtlas> FontAtlas::bake(const std::vector<unsigned char>& fontData, float pixelHeight) {
    stbtt_fontinfo info;
    if (fontData.empty() ||
        !stbtt_InitFont(&info, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0))) {
        return nullptr;
    }
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->pixelHeight_ = pixelHeight;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    atlas->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

    int side = 256;
    while (static_cast<float>(side) * static_cast<float>(side) < 420.0f * pixelHeight * pixelHeight * 0.62f &&
           side < 4096) {
        side *= 2;
    }
    atlas->side_ = side;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels.data(), side, side, 0, 1, nullptr)) {
        return nullptr;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    for (const auto& r : kRanges) {
        atlas->packed_.emplace_back(sizeof(stbtt_packedchar) * static_cast<std::size_t>(r.count));
        stbtt_PackFontRange(&pack, fontData.data(), 0, pixelHeight, static_cast<int>(r.first), r.count,
                            reinterpret_cast<stbtt_packedchar*>(atlas->packed_.back().data()));
    }
    stbtt_PackEnd(&pack);

    glGenTextures(1, &atlas->texture_);
    glBindTexture(GL_TEXTURE_2D, atlas->texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return atlas;
}

FontAtlas::~FontAtlas() {
    glDeleteTextures(1, &texture_);
}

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
    return &reinterpret_cast<const stbtt_packedchar*>(packed_[static_cast<std::size_t>(range)].data())[index];
}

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
        stbtt_GetPackedQuad(
            reinterpret_cast<const stbtt_packedchar*>(packed_[static_cast<std::size_t>(range)].data()), side_,
            side_, index, &x, &y, &q, 0);
        const glm::vec2 p0(baseline.x + std::round(q.x0), baseline.y - q.y0);
        const glm::vec2 p1(baseline.x + std::round(q.x0) + (q.x1 - q.x0), baseline.y - q.y1);
        const glm::vec2 none(0.0f);
        const glm::vec4 glyph(kGlyphShape, 0.0f, 1.0f, 0.0f);
        const UiVertex a{{p0.x, p0.y}, {q.s0, q.t0}, color, none, glyph};
        const UiVertex b{{p1.x, p0.y}, {q.s1, q.t0}, color, none, glyph};
        const UiVertex c{{p1.x, p1.y}, {q.s1, q.t1}, color, none, glyph};
        const UiVertex d{{p0.x, p1.y}, {q.s0, q.t1}, color, none, glyph};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace engine::sdl_gl
