/*
 * Bakes fonts into a shared atlas texture and checks that glyphs stay valid as the texture grows,
 * fills up and is cleared. Asking a font for quads is what draws missing glyphs into the atlas, so
 * tests use text both as input and to use up room. The result is judged by the vertices' texture
 * coordinates and by reading the texture back from GL and counting texels that are not blank. All
 * of this needs a current GL context, so each test opens a hidden window first.
 */
#include "engine/backends/sdl_gl/FontAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GlTestSupport.h"
#include "engine/host/DesktopHost.h"

namespace {

using engine::UiVertex;
using engine::sdl_gl::FontAtlas;
using engine::sdl_gl::UiAtlas;

// A file that can't be opened gives an empty vector here, not a failure.
std::vector<unsigned char> readFont() {
    std::ifstream in(engine::DesktopHost().fontFiles().bold, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Appends six vertices per drawn glyph. Some callers drop the result and want only the drawing
// into the atlas.
std::vector<UiVertex> quads(const FontAtlas& atlas, std::string_view text) {
    std::vector<UiVertex> out;
    atlas.appendQuads(text, {0.0f, 0.0f}, glm::vec4(1.0f), out);
    return out;
}

// Texels of the atlas's texture that are not blank inside the glyph quad starting at `first`.
int inkUnder(const FontAtlas& atlas, const std::vector<UiVertex>& q, std::size_t first) {
    const auto side = static_cast<std::size_t>(atlas.side());
    std::vector<unsigned char> texels(side * side);
    glBindTexture(GL_TEXTURE_2D, atlas.texture());
    // Rows must be packed without padding, since the loop below finds a texel at y * side + x.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    int ink = 0;
    // Takes vertices 0 and 2 of the quad as opposite corners; min and max make their order
    // irrelevant. The coordinates are used as texels, not as fractions of the texture.
    const glm::vec2 lo = glm::min(q[first].uv, q[first + 2].uv);
    const glm::vec2 hi = glm::max(q[first].uv, q[first + 2].uv);
    for (auto y = static_cast<std::size_t>(lo.y); y < static_cast<std::size_t>(hi.y); ++y) {
        for (auto x = static_cast<std::size_t>(lo.x); x < static_cast<std::size_t>(hi.x); ++x) {
            ink += texels[y * side + x] > 0 ? 1 : 0;
        }
    }
    return ink;
}

TEST(FontAtlasTest, GlyphsDrawnBeforeTheTextureGrowsKeepTheirPlaceAndTheirInk) {
    // Declared before the atlases so that it is destroyed after them, while their texture still
    // has its context.
    auto window = gl_test::openWindow();
    ASSERT_TRUE(window);
    const std::vector<unsigned char> font = readFont();
    UiAtlas shared;
    auto atlas = FontAtlas::bake(font, 100.0f, shared);
    ASSERT_TRUE(atlas);
    const int firstSide = atlas->side();
    const std::vector<UiVertex> early = quads(*atlas, "AB");
    ASSERT_EQ(early.size(), 12u);
    const int inkBefore = inkUnder(*atlas, early, 0);
    EXPECT_GT(inkBefore, 100);

    std::string alphabet;
    for (char c = '!'; c <= '~'; ++c) {
        alphabet += c;
    }
    const std::vector<UiVertex> all =
        quads(*atlas, alphabet + "\xc3\x84\xc3\x96\xc3\x9c\xc3\xa9\xe2\x82\xac");
    EXPECT_GT(atlas->side(), firstSide);
    // Counts characters, not bytes: the escaped tail is UTF-8, four characters of two bytes and
    // one of three. The range from '!' to '~' has 94, so (94 + 5) * 6 = 594 vertices.
    EXPECT_EQ(all.size(), (alphabet.size() + 5) * 6);
    for (const UiVertex& v : all) {
        EXPECT_LE(v.uv.x, static_cast<float>(atlas->side()));
        EXPECT_LE(v.uv.y, static_cast<float>(atlas->side()));
    }
    // Equal coordinates after the growth mean that vertices built earlier can still be drawn with
    // the larger texture.
    const std::vector<UiVertex> again = quads(*atlas, "AB");
    for (std::size_t i = 0; i < early.size(); ++i) {
        EXPECT_EQ(again[i].uv, early[i].uv);
    }
    EXPECT_EQ(inkUnder(*atlas, again, 0), inkBefore);
    EXPECT_GT(inkUnder(*atlas, all, all.size() - 6), 50);  // the euro sign, drawn after the growth
}

TEST(FontAtlasTest, WidthsDoNotDependOnWhichGlyphsWereDrawnBefore) {
    auto window = gl_test::openWindow();
    ASSERT_TRUE(window);
    const std::vector<unsigned char> font = readFont();
    UiAtlas shared;
    auto fresh = FontAtlas::bake(font, 24.0f, shared);
    auto used = FontAtlas::bake(font, 24.0f, shared);
    ASSERT_TRUE(fresh && used);
    // Gives this font a history the other lacks; both have the same size and share the atlas, so
    // their widths must agree.
    used->measure("The quick brown fox jumps over the lazy dog 0123456789");
    EXPECT_FLOAT_EQ(fresh->measure("Hold the green pedal"), used->measure("Hold the green pedal"));
    EXPECT_FLOAT_EQ(fresh->measure("\xef\xbf\xbf"), fresh->measure("?"));  // outside the ranges: the mark
}

TEST(FontAtlasTest, EverySizeSharesOneTextureAndAFullAtlasIsFilledAgainAfterItsClear) {
    auto window = gl_test::openWindow();
    ASSERT_TRUE(window);
    const std::vector<unsigned char> font = readFont();
    UiAtlas shared;
    auto small = FontAtlas::bake(font, 18.0f, shared);
    auto large = FontAtlas::bake(font, 160.0f, shared);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->texture(), large->texture());
    const std::vector<UiVertex> early = quads(*small, "Go");
    const float width = small->measure("Go");
    EXPECT_GT(inkUnder(*small, early, 0), 20);

    // Large glyphs until there is no room left: the rest have their advances but no quads.
    std::string alphabet;
    for (char c = '!'; c <= '~'; ++c) {
        alphabet += c;
    }
    const std::string accents = "\xc3\x80\xc3\x81\xc3\x82\xc3\x83\xc3\x84\xc3\x85\xc3\x86\xc3\x87\xc3\x88";
    // Each round draws the text at another size, 160 first, then 150, 140 and so on, and stops as
    // soon as the atlas is full. The limit of 12 keeps the loop finite if it never fills.
    for (int i = 0; i < 12 && !shared.full(); ++i) {
        quads(*large, alphabet + accents);
        large = FontAtlas::bake(font, 150.0f - 10.0f * static_cast<float>(i), shared);
    }
    ASSERT_TRUE(shared.full());
    EXPECT_EQ(shared.side(), UiAtlas::kMaxSide);
    // Measuring still works when no more glyphs can be drawn.
    EXPECT_FLOAT_EQ(small->measure("Go"), width);

    shared.clear();
    EXPECT_FALSE(shared.full());
    // The font is not baked again after the clear; asking for quads is enough to bring its glyphs
    // back.
    const std::vector<UiVertex> again = quads(*small, "Go");
    ASSERT_EQ(again.size(), early.size());
    EXPECT_GT(inkUnder(*small, again, 0), 20);  // drawn into the emptied atlas again
}

}  // namespace
