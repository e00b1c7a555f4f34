/*
 * Flattens colliders onto the ground plane: world x and z form a rectangle, while y survives as
 * the bottom and top heights. Box and mesh colliders both go through the same world-axis span of
 * their points. An upright box then swaps that rectangle for a tighter one turned with its object,
 * keeping the heights.
 */
#include "game/autopilot/detail/GroundFootprint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

namespace game::autopilot {
namespace {

// Needs at least one point, since the first seeds the limits. Points spanning x 1 to 5 and z 2 to
// 4 give centre (3, 3) and half extents (2, 1).
template <class Points>
GroundFootprint spanOf(const Points& points) {
    GroundFootprint s;
    s.bottom = s.top = points.front().y;
    glm::dvec2 lo(points.front().x, points.front().z), hi = lo;
    for (const glm::vec3& c : points) {
        s.bottom = std::min<double>(s.bottom, c.y);
        s.top = std::max<double>(s.top, c.y);
        lo = glm::min(lo, glm::dvec2(c.x, c.z));
        hi = glm::max(hi, glm::dvec2(c.x, c.z));
    }
    s.box = OrientedBox2((lo + hi) * 0.5, 0.0, (hi - lo) * 0.5);
    return s;
}

}  // namespace

GroundFootprint GroundFootprint::of(const engine::BoxCollider& box) {
    const engine::SceneObject& o = box.object();
    // The object's transform worked out once for all its points (as transformPoint does for each).
    const glm::mat4 m = o.localToWorld();
    const auto toWorld = [&m](const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); };
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the side on one axis: i = 5 gives +x, -y, +z.
        const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[static_cast<std::size_t>(i)] = toWorld(box.center + sign * box.size);
    }
    GroundFootprint s = spanOf(corners);
    // The absolute value lets an upside-down box count as upright too.
    if (std::abs(o.up().y) > 0.999f) {
        // The matrix columns' lengths are the world scales along local x and z, whatever the
        // rotation: size 2 at scale 3 gives a half extent of 3.
        const glm::vec2 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
        const glm::vec3 centre = toWorld(box.center);
        s.box =
            OrientedBox2({centre.x, centre.z}, headingOf(o.forward()),
                         glm::dvec2(std::abs(box.size.x * scale.x), std::abs(box.size.z * scale.y)) * 0.5);
    }
    return s;
}

std::optional<GroundFootprint> GroundFootprint::of(const engine::MeshCollider& mesh) {
    if (mesh.vertices.empty()) {
        return std::nullopt;
    }
    std::vector<glm::vec3> points;
    for (const glm::vec3& v : mesh.vertices) {
        points.push_back(mesh.object().transformPoint(v));
    }
    return spanOf(points);
}

// Mesh colliders are not consulted, so an object with only a mesh yields nothing and the caller
// needs its own fallback.
std::optional<GroundFootprint> GroundFootprint::ofObject(const engine::SceneObject& object) {
    if (auto* box = object.getComponent<engine::BoxCollider>()) {
        return of(*box);
    }
    return std::nullopt;
}

}  // namespace game::autopilot
