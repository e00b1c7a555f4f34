/*
 * Draws ads as flat shapes and text through a shared UiPainter, in framebuffer pixels with y
 * pointing up. An empty list returns before the painter is touched; otherwise one begin call
 * covers the whole list, and each ad goes to the full-screen card or the banner routine. Both take
 * their rectangles from AdScreenLayout and scale fonts, radii and margins from one unit. Order
 * matters throughout, because later shapes cover earlier ones.
 */
#include "engine/backends/sdl_gl/detail/AdScreenDrawer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/ui/AdScreenLayout.h"

namespace engine::sdl_gl {
namespace {

// Cuts a full-width strip out of r, with from and to as fractions measured down from the top edge.
// As y points up, they are subtracted from max.y: for a rectangle from y 0 to 100, band(r, 0.2,
// 0.34) spans y 66 to 80.
ScreenRect band(const ScreenRect& r, float from, float to) {
    const float h = r.size().y;
    return {{r.min.x, r.max.y - h * to}, {r.max.x, r.max.y - h * from}};
}

}  // namespace

void AdScreenDrawer::draw(const std::vector<AdScreen>& screens, glm::ivec2 framebufferSize, float uiScale) {
    if (screens.empty()) {
        return;
    }
    painter_.begin(framebufferSize);
    const glm::vec2 size(framebufferSize);
    for (const AdScreen& ad : screens) {
        ad.kind == AdScreen::Kind::FullScreen ? drawCard(ad, size) : drawBanner(ad, size, uiScale);
    }
}

void AdScreenDrawer::drawCard(const AdScreen& ad, glm::vec2 size) {
    // Sizes are written for a shorter side of 360, so at 1280x720 the unit is 2 and the title is
    // 60 pixels high.
    const float unit = std::min(size.x, size.y) / 360.0f;
    painter_.shape({{0.0f, 0.0f}, size}, {0.04f, 0.05f, 0.07f, 0.96f});
    const ScreenRect card = AdScreenLayout::card(size);
    ShapeStyle rounded;
    rounded.shape = SpriteShape::Rounded;
    rounded.radius = 12.0f * unit;
    painter_.shape(card, {0.97f, 0.97f, 0.96f, 1.0f}, rounded);
    const ScreenRect header = band(card, 0.0f, 0.34f);
    painter_.shape(header, ad.colour, rounded);
    // A square-cornered strip over the lower part of the header hides its rounded bottom corners,
    // so only the top ones follow the card.
    painter_.shape(band(card, 0.2f, 0.34f), ad.colour);
    TextStyle title;
    title.bold = true;
    title.pixelSize = 30.0f * unit;
    painter_.text("Test Ad", header, {1.0f, 1.0f, 1.0f, 1.0f}, title);
    TextStyle body;
    body.pixelSize = 20.0f * unit;
    body.bold = true;
    painter_.text(ad.network, band(card, 0.38f, 0.56f), {0.1f, 0.1f, 0.12f, 1.0f}, body);
    body.bold = false;
    body.pixelSize = 15.0f * unit;
    painter_.text(ad.format, band(card, 0.56f, 0.72f), {0.3f, 0.3f, 0.34f, 1.0f}, body);
    body.pixelSize = 11.0f * unit;
    painter_.text("Sandbox advertisement: no real ad is shown", band(card, 0.78f, 0.94f),
                  {0.45f, 0.45f, 0.5f, 1.0f}, body);
    const ScreenRect close = AdScreenLayout::closeControl(size);
    ShapeStyle circle;
    circle.shape = SpriteShape::Circle;
    painter_.shape(close, {0.95f, 0.95f, 0.95f, 1.0f}, circle);
    ShapeStyle cross;
    cross.shape = SpriteShape::Cross;
    // Insetting by 22% on each side leaves the cross 56% of the circle's width.
    const glm::vec2 inset = close.size() * 0.22f;
    painter_.shape({close.min + inset, close.max - inset}, {0.1f, 0.1f, 0.12f, 1.0f}, cross);
}

void AdScreenDrawer::drawBanner(const AdScreen& ad, glm::vec2 size, float uiScale) {
    const ScreenRect r = AdScreenLayout::banner(size, ad.position, uiScale);
    const float unit = r.size().y / 50.0f;  // pixels per dp of this banner
    painter_.shape(r, {0.2f, 0.2f, 0.22f, 1.0f});
    const glm::vec2 b(1.5f * unit);
    painter_.shape({r.min + b, r.max - b}, {0.96f, 0.96f, 0.94f, 1.0f});
    // In a banner 50 units high, this tag is 40 units wide and 26 high.
    const ScreenRect tag{{r.min.x + 6.0f * unit, r.min.y + 12.0f * unit},
                         {r.min.x + 46.0f * unit, r.max.y - 12.0f * unit}};
    ShapeStyle rounded;
    rounded.shape = SpriteShape::Rounded;
    rounded.radius = 4.0f * unit;
    painter_.shape(tag, ad.colour, rounded);
    TextStyle small;
    small.pixelSize = 11.0f * unit;
    small.bold = true;
    painter_.text("AD", tag, {1.0f, 1.0f, 1.0f, 1.0f}, small);
    TextStyle text;
    text.pixelSize = 13.0f * unit;
    text.horizontal = -1;
    // The text box starts 8 units right of the tag and keeps the banner's full height.
    painter_.text("Test Ad: " + ad.network + " banner", {{tag.max.x + 8.0f * unit, r.min.y}, r.max},
                  {0.12f, 0.12f, 0.14f, 1.0f}, text);
}

}  // namespace engine::sdl_gl
