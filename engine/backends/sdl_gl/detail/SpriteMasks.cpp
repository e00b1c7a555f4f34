/*
 * Rasterises signed distance functions, negative inside and measured in pixels, into 8-bit
 * coverage masks and remembers where each one lies in the shared atlas. The table of shapes leads
 * to a distance function, coverage turns its result into an opacity, and find samples that at each
 * texel the first time a shape and size are asked for. Remembered places hold for one atlas
 * generation only, so the generations are compared before anything is looked up.
 */
#include "engine/backends/sdl_gl/detail/SpriteMasks.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl_gl {
namespace {

// The shader's distance functions, in the same float arithmetic.
float boxDistance(glm::vec2 p, glm::vec2 hs, float r) {
    // For hs = (8, 4) and r = 0, p = (10, 0) gives q = (2, -4) and a distance of 2; the centre
    // gives q = (-8, -4) and -4, the way to the nearest side.
    const glm::vec2 q = glm::abs(p) - hs + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // The clamp keeps the nearest point between the two ends, which gives the stroke round caps.
    // The ends must differ, as their squared distance is the divisor.
    return glm::length(pa - ba * std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f));
}

float ringDistance(glm::vec2 p, glm::vec2, float r) {
    // A band centred on 0.86 r and 0.14 r to either side: it runs from 0.72 r out to exactly r.
    return std::abs(glm::length(p) - r * 0.86f) - r * 0.14f;
}

float wheelDistance(glm::vec2 p, glm::vec2, float r) {
    const float ring = std::abs(glm::length(p) - r * 0.84f) - r * 0.13f;
    // One bar across, slightly above the centre, and one from the centre down; subtracting 0.09 r
    // gives both their half thickness.
    const float spokes = std::min(segmentDistance(p, {-r * 0.8f, r * 0.05f}, {r * 0.8f, r * 0.05f}),
                                  segmentDistance(p, glm::vec2(0.0f), {0.0f, -r * 0.8f})) -
                         r * 0.09f;
    const float hub = glm::length(p) - r * 0.22f;
    return std::min(std::min(ring, spokes), hub);
}

float arrowDistance(glm::vec2 p, glm::vec2 hs, float) {
    const float shaft = boxDistance(p - glm::vec2(-hs.x * 0.3f, 0.0f), {hs.x * 0.45f, hs.y * 0.2f}, 0.0f);
    const glm::vec2 q(p.x - hs.x * 0.1f, std::abs(p.y));
    // The largest of several edge distances is their intersection: a flat back, a slanted side and
    // a height limit. On the axis the slant ends at q.x = 0.85 hs.x, so the tip lies at p.x = 0.95
    // hs.x.
    const float head =
        std::max(std::max(-q.x, q.x - hs.x * 0.85f + q.y * 0.95f * hs.x / hs.y), q.y - hs.y * 0.9f);
    return std::min(shaft, head);
}

float triangleDistance(glm::vec2 p, glm::vec2 hs, float) {
    const glm::vec2 q(std::abs(p.x), p.y);
    // The apex is at the top middle and the half width grows downwards: hs.x / 2 at y = 0, hs.x at
    // the bottom edge. Nothing here limits y from below; the rectangle's own edge forms the base.
    return std::max(q.y - hs.y, (q.x * 2.0f * hs.y - (hs.y - q.y) * hs.x) / (2.0f * hs.y));
}

float pauseDistance(glm::vec2 p, glm::vec2 hs, float) {
    // Folding x with abs lets one box stand for both bars, each from 0.19 to 0.51 of hs.x.
    const glm::vec2 q(std::abs(p.x) - hs.x * 0.35f, p.y);
    return boxDistance(q, {hs.x * 0.16f, hs.y * 0.75f}, 0.0f);
}

float pedalDistance(glm::vec2 p, glm::vec2 hs, float r) {
    const float body = boxDistance(p, hs, r * 0.35f);
    // The groove repeats every half hs.y, so inside the limits below there are three, centred on
    // -0.5, 0 and 0.5 of hs.y and each 0.1 hs.y tall.
    const float t = p.y / (hs.y * 0.5f) + 0.5f;
    const float groove = std::abs(t - std::floor(t) - 0.5f) * hs.y * 0.5f - hs.y * 0.05f;
    // Taking the maximum with the negated groove cuts it out of the body; outside the inner area
    // the body stays whole, so the grooves don't reach its edges.
    return std::abs(p.x) < hs.x * 0.6f && std::abs(p.y) < hs.y * 0.75f ? std::max(body, -groove) : body;
}

float crossDistance(glm::vec2 p, glm::vec2, float r) {
    const float a = segmentDistance(p, {-r * 0.6f, -r * 0.6f}, {r * 0.6f, r * 0.6f});
    const float b = segmentDistance(p, {-r * 0.6f, r * 0.6f}, {r * 0.6f, -r * 0.6f});
    return std::min(a, b) - r * 0.13f;
}

float starDistance(glm::vec2 p, glm::vec2, float r) {
    // Five points, one up: the plane folded into one point's wedge, then the distance to its edge.
    const glm::vec2 k1(0.809016994375f, -0.587785252292f);
    const glm::vec2 k2(-k1.x, k1.y);
    glm::vec2 q(std::abs(p.x), p.y);
    q -= 2.0f * std::max(glm::dot(k1, q), 0.0f) * k1;
    q -= 2.0f * std::max(glm::dot(k2, q), 0.0f) * k2;
    q.x = std::abs(q.x);
    q.y -= r;
    // The edge of a star of radius 1, from the tip to the notch at half the radius. As q is now
    // relative to the tip, h may go up to r to cover the edge at full size.
    const glm::vec2 ba = 0.5f * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(q, ba) / glm::dot(ba, ba), 0.0f, r);
    const float side = q.y * ba.x - q.x * ba.y;
    return glm::length(q - ba * h) * (side > 0.0f ? 1.0f : side < 0.0f ? -1.0f : 0.0f);
}

using Distance = float (*)(glm::vec2, glm::vec2, float);
struct MaskedShape {
    SpriteShape shape;
    Distance distance;
};
// Both the choice of drawing from a mask and the distance used come from this table, so an entry
// here switches a shape over to masks.
constexpr MaskedShape kMasked[] = {
    {SpriteShape::Ring, ringDistance},   {SpriteShape::Wheel, wheelDistance},
    {SpriteShape::Arrow, arrowDistance}, {SpriteShape::Triangle, triangleDistance},
    {SpriteShape::Pause, pauseDistance}, {SpriteShape::Pedal, pedalDistance},
    {SpriteShape::Cross, crossDistance}, {SpriteShape::Star, starDistance},
};

Distance distanceOf(SpriteShape shape) {
    for (const auto& m : kMasked) {
        if (m.shape == shape) {
            return m.distance;
        }
    }
    return nullptr;
}

}  // namespace

bool SpriteMasks::masked(SpriteShape shape) {
    return distanceOf(shape) != nullptr;
}

float SpriteMasks::coverage(SpriteShape shape, glm::vec2 p, glm::vec2 hs) {
    const Distance distance = distanceOf(shape);
    const float d = distance ? distance(p, hs, std::min(hs.x, hs.y)) : boxDistance(p, hs, 0.0f);
    // The edge is one pixel wide: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

bool SpriteMasks::find(SpriteShape shape, int w, int h, glm::ivec2& at) {
    // This must come before the lookup, or a place from before the clearing would point at texels
    // that now belong to another image.
    if (generation_ != atlas_.generation()) {
        places_.clear();  // the atlas was emptied
        generation_ = atlas_.generation();
    }
    const auto key = std::make_tuple(static_cast<int>(shape), w, h);
    if (auto it = places_.find(key); it != places_.end()) {
        at = it->second;
        return true;
    }
    // Checked after the lookup, so masks already placed are still found in a full atlas, and
    // before the sampling, which would be wasted.
    if (atlas_.full()) {
        return false;
    }
    // Rows bottom to top, each texel sampled at its centre, as the shader sees the pixels of a rectangle
    // of that size.
    const glm::vec2 hs(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // For w = 4 the x values are -1.5, -0.5, 0.5 and 1.5.
            const glm::vec2 p(static_cast<float>(x) + 0.5f - hs.x, static_cast<float>(y) + 0.5f - hs.y);
            pixels_[static_cast<std::size_t>(y * w + x)] =
                static_cast<unsigned char>(std::lround(coverage(shape, p, hs) * 255.0f));
        }
    }
    // A failed addition is not remembered, so a later call tries again.
    if (!atlas_.add(w, h, pixels_.data(), at)) {
        return false;
    }
    places_.emplace(key, at);
    return true;
}

}  // namespace engine::sdl_gl
