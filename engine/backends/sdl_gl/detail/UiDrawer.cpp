/*
 * Turns each entry of the UI's draw list into painter calls. For an item, the fade of the pop-ups
 * around it is worked out first; then its image, minimap, slider and text are painted in that
 * order, each over the one before. Shapes and text only gather in the painter, which is flushed
 * here solely ahead of the minimap pass, so what follows stays gathered until the caller flushes
 * it.
 */
#include "engine/backends/sdl_gl/detail/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/MapView.h"
#include "engine/ui/UiComponents.h"

namespace engine::sdl_gl {
namespace {

constexpr float kPressedShade = 0.72f;
constexpr float kDisabledAlpha = 0.5f;

// An unknown or empty name falls back to 0, the horizontal fill.
int fillMethodIndex(std::string_view name) {
    return name == "vertical" ? 1 : name == "radial" ? 2 : 0;
}

// Anticlockwise roll of the object on screen, from where its x axis points.
float screenRoll(const SceneObject& o) {
    // The turned x axis is projected on the screen by dropping z: a quarter turn about z gives (0,
    // 1) and so half pi.
    const glm::vec3 x = o.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

// Searches for a part of the name, in lower case: "upperleft" gives -1, and a name with neither
// side gives 0, the centre.
int horizontalOf(std::string_view a) {
    return a.find("left") != std::string_view::npos ? -1 : a.find("right") != std::string_view::npos ? 1 : 0;
}

int verticalOf(std::string_view a) {
    if (a.find("upper") != std::string_view::npos || a.find("top") != std::string_view::npos) {
        return 1;
    }
    return a.find("lower") != std::string_view::npos || a.find("bottom") != std::string_view::npos ? -1 : 0;
}

ScreenRect scaled(const ScreenRect& r, float factor) {
    const glm::vec2 c = r.center();
    // Scales about the centre: a 100 x 50 rectangle with factor 1.6 becomes 160 x 80 around the
    // same point.
    const glm::vec2 h = r.size() * 0.5f * factor;
    return {c - h, c + h};
}

}  // namespace

UiDrawer::UiDrawer(Engine& engine, UiPainter& painter, MiniMapPass miniMapPass)
    : engine_(engine), painter_(painter), miniMapPass_(std::move(miniMapPass)) {}

void UiDrawer::draw(glm::ivec2 framebufferSize) {
    framebufferSize_ = framebufferSize;
    // This comes before any shape, as it may empty the atlas that the shapes refer to.
    painter_.begin(framebufferSize);
    // The UI system's own draw order, the one its hit testing uses: what is seen on top takes the tap.
    for (const UiDrawItem& item : engine_.ui().drawList()) {
        float alpha = 1.0f;
        if (popupAlpha(*item.object, alpha)) {
            drawItem(*item.object, item.rect, alpha);
        }
    }
}

bool UiDrawer::popupAlpha(const SceneObject& object, float& alpha) {
    // Walks up through the parents, so a child fades with the pop-up it sits in. Nested pop-ups
    // multiply: two at half their progress leave 0.25.
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const auto* anim = o->getComponent<OneShotAnimation>();
        if (anim && anim->enabled() && anim->kind == "popup") {
            if (!anim->playing()) {
                return false;  // a pop-up is seen only while it plays
            }
            alpha *= 1.0f - anim->progress();
        }
        // The walk stops at the nearest canvas, but only after looking at that canvas's own
        // animation.
        if (o->getComponent<Canvas>()) {
            break;
        }
    }
    return alpha > 0.0f;
}

void UiDrawer::drawItem(SceneObject& object, ScreenRect rect, float alpha) {
    glm::vec2 maskSize(0.0f);
    if (const auto* anim = object.getComponent<OneShotAnimation>();
        anim && anim->playing() && anim->kind == "popup") {
        maskSize = rect.size();  // the sprite's mask at its own size, stretched as the pop-up grows
        // Grows from 1 to 1.6 times the size over the animation. Only the object that carries the
        // animation is scaled; its children keep their rectangles and share just the fade.
        rect = scaled(rect, 1.0f + 0.6f * anim->progress());
    }
    drawImage(object, rect, alpha, maskSize);
    if (const auto* map = object.getComponent<MapView>(); map && map->enabled()) {
        drawMiniMap(*map, rect, alpha);
    }
    drawSlider(object, rect, alpha);
    drawText(object, rect, alpha);
}

void UiDrawer::drawImage(SceneObject& object, const ScreenRect& rect, float alpha, glm::vec2 maskSize) {
    const auto* image = object.getComponent<Image>();
    if (!image || !image->enabled()) {
        return;
    }
    glm::vec4 color = image->color;
    if (const auto* button = object.getComponent<Button>()) {
        // Disabled wins over pressed: it halves the opacity, while a press darkens the colour and
        // leaves the opacity alone.
        if (!button->interactable) {
            color.a *= kDisabledAlpha;
        } else if (button->pressed()) {
            color = glm::vec4(glm::vec3(color) * kPressedShade, color.a);
        }
    }
    color.a *= alpha;
    ShapeStyle style;
    style.shape = UiPainter::spriteFromName(image->sprite, style.spriteRotation);
    style.rotation = screenRoll(object);
    // Without a layout the pivot stays at the style's default, the middle.
    if (const auto* layout = object.getComponent<RectLayout>()) {
        style.pivot = layout->pivot;
    }
    // A quarter of the shorter side: 10 pixels for a 200 x 40 image.
    style.radius = std::min(rect.size().x, rect.size().y) * 0.25f;
    style.fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
    style.fillMethod = fillMethodIndex(image->fillMethod);
    style.maskSize = maskSize;
    painter_.shape(rect, color, style);
}

void UiDrawer::drawText(SceneObject& object, const ScreenRect& rect, float alpha) {
    const auto* text = object.getComponent<Text>();
    if (!text || !text->enabled() || text->text.empty()) {
        return;
    }
    TextStyle style;
    // A font size of 20 on a canvas scaled by 1.5 is drawn at 30 framebuffer pixels.
    style.pixelSize = text->fontSize * engine_.ui().canvasScale(object);
    style.bold = text->bold;
    style.horizontal = horizontalOf(text->alignment);
    style.vertical = verticalOf(text->alignment);
    glm::vec4 color = text->color;
    color.a *= alpha;
    painter_.text(text->text, rect, color, style);
}

void UiDrawer::drawSlider(SceneObject& object, const ScreenRect& rect, float alpha) {
    const auto* slider = object.getComponent<Slider>();
    if (!slider || !slider->enabled()) {
        return;
    }
    const float span = slider->maxValue - slider->minValue;
    // With a range of 10 to 30, the value 15 gives 0.25. A range of no width gives 0 instead of
    // dividing by zero, and a reversed range still works because both differences change sign.
    const float t = span != 0.0f ? std::clamp((slider->value - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 size = rect.size();
    const float trackHalf = size.y * 0.16f;
    const float cy = rect.center().y;
    const float knob = size.y * 0.5f;
    // The track is shortened by the knob's radius at both ends, so the knob stays inside the
    // rectangle at t = 0 and t = 1. A slider 40 tall has a knob radius of 20 and a track 12.8
    // thick.
    const ScreenRect track{{rect.min.x + knob, cy - trackHalf}, {rect.max.x - knob, cy + trackHalf}};
    ShapeStyle rounded;
    rounded.shape = SpriteShape::Rounded;
    rounded.radius = trackHalf;
    painter_.shape(track, {0.12f, 0.13f, 0.15f, 0.85f * alpha}, rounded);
    // The same track is painted again over the dark one, filled from the left up to the knob's
    // centre; at t = 0 the painter drops it.
    rounded.fill = t;
    painter_.shape(track, {0.99f, 0.72f, 0.12f, alpha}, rounded);
    const float x = track.min.x + (track.max.x - track.min.x) * t;
    ShapeStyle circle;
    circle.shape = SpriteShape::Circle;
    // The larger, half transparent disc goes first and shows as a rim around the light one, which
    // has 0.85 of its radius.
    painter_.shape({{x - knob, cy - knob}, {x + knob, cy + knob}}, {0.1f, 0.1f, 0.1f, 0.5f * alpha}, circle);
    painter_.shape({{x - knob * 0.85f, cy - knob * 0.85f}, {x + knob * 0.85f, cy + knob * 0.85f}},
                   {0.97f, 0.97f, 0.97f, alpha}, circle);
}

void UiDrawer::drawMiniMap(const MapView& map, const ScreenRect& rect, float alpha) {
    // Without a pass, or in a rectangle of a pixel or less, only the map's contents are left out;
    // the marker and the frame are still painted.
    if (miniMapPass_ && rect.size().x > 1.0f && rect.size().y > 1.0f) {
        painter_.flush();  // what lies under the map is drawn before it
        miniMapPass_(map, rect);
    }
    // The vehicle: an arrow at the centre, pointing the way it drives (the map turns with it).
    const float s = std::max(6.0f, std::min(rect.size().x, rect.size().y) * 0.07f);
    const glm::vec2 c = rect.center();
    ShapeStyle marker;
    marker.shape = SpriteShape::Triangle;
    // A dark triangle a quarter larger lies under the coloured one and outlines it.
    painter_.shape({c - glm::vec2(s * 1.25f), c + glm::vec2(s * 1.25f)}, {0.05f, 0.05f, 0.05f, alpha},
                   marker);
    painter_.shape({c - glm::vec2(s), c + glm::vec2(s)}, {1.0f, 0.3f, 0.2f, alpha}, marker);
    ShapeStyle ring;
    ring.shape = SpriteShape::Rounded;
    ring.radius = 0.0f;
    // The thickness follows the marker: s = 14 gives 3.5 pixels, and s = 6 gives the minimum of 2.
    const float border = std::max(2.0f, s * 0.25f);
    const glm::vec4 frame{0.95f, 0.95f, 0.95f, 0.9f * alpha};
    // The frame is four separate strips, bottom, top, left and right, so the map between them
    // stays uncovered.
    painter_.shape({rect.min, {rect.max.x, rect.min.y + border}}, frame, ring);
    painter_.shape({{rect.min.x, rect.max.y - border}, rect.max}, frame, ring);
    painter_.shape({rect.min, {rect.min.x + border, rect.max.y}}, frame, ring);
    painter_.shape({{rect.max.x - border, rect.min.y}, rect.max}, frame, ring);
}

}  // namespace engine::sdl_gl
