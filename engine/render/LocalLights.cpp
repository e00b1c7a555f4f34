/*
 * Collects a frame's point and spot lights, then picks the nearest few whose reach is in view and
 * packs them into fixed arrays for the shader. Choosing reorders the collected sources but does
 * not remove them, so they must be cleared before a new set is added.
 */
#include "engine/render/LocalLights.h"

#include "engine/render/CameraView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSoftEdge = 0.25f;  // the outer share of a spot's half angle over which it fades

float distanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void LocalLights::add(const Source& source) {
    if (source.range > 0.0f && glm::dot(source.color, source.color) > 0.0f) {
        sources_.push_back(source);
    }
}

// The returned reference points at a member that the next call overwrites.
const LocalLights::Packed& LocalLights::choose(const glm::mat4& viewProj, const glm::vec3& eye) {
    // The ones in view to the front, and the nearest of those first.
    auto seen = std::partition(sources_.begin(), sources_.end(), [&viewProj](const Source& s) {
        return sphereInView(viewProj, s.position, s.range);
    });
    const auto keep = std::min<std::ptrdiff_t>(kMax, seen - sources_.begin());
    // Only the kept front needs ordering, so the rest of the visible lights stay unsorted.
    std::partial_sort(sources_.begin(), sources_.begin() + keep, seen,
                      [&eye](const Source& a, const Source& b) {
                          return distanceSquared(a.position, eye) < distanceSquared(b.position, eye);
                      });
    chosen_ = static_cast<int>(keep);
    packed_ = Packed{};
    for (int i = 0; i < kMax; ++i) {
        packed_.positionRange[i] = glm::vec4(0.0f, -1000.0f, 0.0f, 1.0f);  // dark, far below everything
        // Cosines never go below -1, so -3 and -2 put every direction inside the cone.
        packed_.directionOuter[i] = glm::vec4(0.0f, 0.0f, 1.0f, -3.0f);
        packed_.colorInner[i] = glm::vec4(0.0f, 0.0f, 0.0f, -2.0f);
    }
    for (int i = 0; i < chosen_; ++i) {
        const Source& s = sources_[static_cast<std::size_t>(i)];
        packed_.positionRange[i] = glm::vec4(s.position, s.range);
        float outer = -3.0f;
        float inner = -2.0f;
        if (s.spotAngle > 0.0f) {
            const float half = glm::radians(std::min(s.spotAngle, 179.0f) * 0.5f);
            outer = std::cos(half);
            // A 60 degree spot has a half angle of 30: outer is cos 30, about 0.87, and inner is
            // cos 22.5, about 0.92.
            inner = std::cos(half * (1.0f - kSoftEdge));
        }
        packed_.colorInner[i] = glm::vec4(s.color, inner);
        packed_.directionOuter[i] = glm::vec4(s.direction, outer);
    }
    return packed_;
}

}  // namespace engine
