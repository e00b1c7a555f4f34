#pragma once

#include <optional>

#include "game/autopilot/detail/OrientedBox2.h"

namespace engine {
class BoxCollider;
class MeshCollider;
class SceneObject;
}  // namespace engine

namespace game::autopilot {

// A collider seen from above, with the heights it spans.
struct GroundFootprint {
    OrientedBox2 box;
    double bottom = 0.0;
    double top = 0.0;

    // A box collider: its own oriented rectangle when its object stands upright, else the axis-aligned box
    // around its corners.
    static GroundFootprint of(const engine::BoxCollider& box);
    // A mesh collider: the axis-aligned box around its vertices (none when it has no vertices).
    static std::optional<GroundFootprint> of(const engine::MeshCollider& mesh);
    // The first box collider of `object`, if it has one.
    static std::optional<GroundFootprint> ofObject(const engine::SceneObject& object);
};

}  // namespace game::autopilot
