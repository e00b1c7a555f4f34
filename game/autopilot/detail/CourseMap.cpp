/*
 * Flattens the scene's colliders into rectangles on the ground plane and answers whether a car
 * standing at a given pose would be clear of them. Building gathers the rectangles, paints them
 * into a distance field and files them in coarse buckets; all three describe the same obstacle
 * list, so they have to be renewed together. A collision query asks the distance field first and
 * tests exact rectangles from the nearby buckets only when that is inconclusive. The map can later
 * be checked against the live scene, and a failed check means it must be built again before
 * further queries.
 */
#include "game/autopilot/detail/CourseMap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "game/autopilot/detail/GroundFootprint.h"
#include "game/core/Tags.h"

namespace game::autopilot {
namespace {

constexpr double kBandBottom = 0.2;   // solids lower than this above the car's floor pass under the body
constexpr double kBandTop = 0.3;      // and solids higher than its roof by this pass over it
constexpr double kAreaMargin = 20.0;  // metres of map around the key points
constexpr double kFinestCell = 0.1;
constexpr double kMaxCells = 3.0e6;
constexpr double kBucket = 4.0;           // metres
constexpr double kMovedTolerance = 0.03;  // metres an obstacle's corner may shift before the map is stale

// Whether the obstacles still stand where the map was built: a light body knocked aside moves.
bool samePlaces(const std::vector<OrientedBox2>& was, const std::vector<OrientedBox2>& now) {
    // Boxes are paired by index, so the scene has to visit its colliders in the same order both
    // times. Another order reads as a change, which costs a rebuild but never hides a moved
    // obstacle.
    if (was.size() != now.size()) {
        return false;
    }
    for (std::size_t i = 0; i < was.size(); ++i) {
        const OrientedBox2 &a = was[i], &b = now[i];
        // One corner's offset from the centre carries the box's turn and size.
        const glm::dvec2 cornerA = a.along() * a.halfExtents.y + a.across() * a.halfExtents.x;
        const glm::dvec2 cornerB = b.along() * b.halfExtents.y + b.across() * b.halfExtents.x;
        if (glm::length(a.center - b.center) > kMovedTolerance ||
            glm::length(cornerA - cornerB) > kMovedTolerance) {
            return false;
        }
    }
    return true;
}

// The root counts as part of its own subtree, because the walk up the parents starts at the object
// itself.
bool insideSubtree(const engine::SceneObject& o, const engine::SceneObject& root) {
    for (const engine::SceneObject* p = &o; p; p = p->parent()) {
        if (p == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Replaces both lists but leaves the distance field and the buckets alone, and the buckets hold
// indices into `obstacles_`. A caller must therefore either rebuild those or make sure the new
// list matches the old one.
void CourseMap::collect(const engine::Scene& scene, const engine::SceneObject& car,
                        const std::vector<const engine::SceneObject*>& comingUp) {
    obstacles_.clear();
    zones_.clear();
    const double floor = car.position().y;
    // Needs `shape_` to be set already. With the floor at 0 and a height of 1.45 m the band runs
    // from 0.2 to 1.75 m, so a kerb 0.15 m high is no obstacle.
    const double bandLow = floor + kBandBottom, bandHigh = floor + shape_.height + kBandTop;
    const auto inBand = [&](const GroundFootprint& s) { return s.top > bandLow && s.bottom < bandHigh; };
    scene.forEachComponent([&](engine::Component& c) {
        const engine::SceneObject& o = c.object();
        // A component switched off itself never counts; being under a `comingUp` root only makes
        // up for an inactive object.
        const bool counts =
            c.isActiveAndEnabled() || (c.enabled() && std::any_of(comingUp.begin(), comingUp.end(),
                                                                  [&o](const engine::SceneObject* root) {
                                                                      return root && insideSubtree(o, *root);
                                                                  }));
        // The car's own colliders would otherwise make every pose near its present place collide.
        if (!counts || o.isDestroyed() || insideSubtree(o, car)) {
            return;
        }
        if (auto* box = dynamic_cast<engine::BoxCollider*>(&c)) {
            // The footprint only of the boxes that count (most are road or triggers of no concern).
            if (box->isTrigger) {
                // Trigger volumes skip the height band, so they count at whatever height they
                // stand.
                if (o.compareTag(tags::over)) {
                    obstacles_.push_back(GroundFootprint::of(*box).box);
                } else if (o.compareTag(tags::directions)) {
                    zones_.push_back({GroundFootprint::of(*box).box, forwardOf(headingOf(o.forward()))});
                }
            } else if (!o.compareTag(tags::road)) {
                if (const GroundFootprint s = GroundFootprint::of(*box); inBand(s)) {
                    obstacles_.push_back(s.box);
                }
            }
        } else if (auto* mesh = dynamic_cast<engine::MeshCollider*>(&c)) {
            auto s = GroundFootprint::of(*mesh);
            if (s && !mesh->isTrigger && !o.compareTag(tags::road) && inBand(*s)) {
                obstacles_.push_back(s->box);
            }
        }
    });
}

void CourseMap::build(const engine::Scene& scene, const engine::SceneObject& car, const CarShape& shape,
                      const std::vector<glm::dvec2>& keyPoints,
                      const std::vector<const engine::SceneObject*>& comingUp) {
    shape_ = shape;
    floor_ = car.position().y;
    // Circles along the body cover it with little to spare across: more circles for longer cars.
    circles_ = std::max(3, static_cast<int>(std::ceil(2.2 * shape.length / shape.width)));
    circleRadius_ = std::hypot(0.5 * shape.width, 0.5 * shape.length / circles_);
    collect(scene, car, comingUp);

    // Without key points the map is a 40 m square around the origin.
    glm::dvec2 lo = keyPoints.empty() ? glm::dvec2(0.0) : keyPoints.front(), hi = lo;
    for (const glm::dvec2& p : keyPoints) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo -= kAreaMargin;
    hi += kAreaMargin;
    const glm::dvec2 size = hi - lo;
    // Cells grow once the area passes 30,000 square metres, to keep their number near `kMaxCells`:
    // 300 m by 200 m gives sqrt(60000 / 3e6), about 0.14 m.
    const double cell = std::max(kFinestCell, std::sqrt(size.x * size.y / kMaxCells));
    field_ = DistanceField(lo, hi, cell);
    for (const OrientedBox2& box : obstacles_) {
        field_.block(box);
    }
    field_.compute();
    indexObstacles();
    built_ = true;
}

glm::dvec2 CourseMap::bodyCentre(const Pose2& p) const {
    return positionOf(p) + forwardOf(p.heading) * (0.5 * shape_.wheelbase);
}

OrientedBox2 CourseMap::footprint(const Pose2& p, glm::dvec2 forward, double grow) const {
    return {positionOf(p) + forward * (0.5 * shape_.wheelbase), p.heading, forward,
            glm::dvec2(0.5 * shape_.width + grow, 0.5 * shape_.length + grow)};
}

// The field never overstates a distance and the circles reach slightly past the body, so this errs
// towards too little room. As the field stops at 0, the result goes no lower than
// `-circleRadius_`, however deep the overlap.
double CourseMap::clearance(const Pose2& p) const {
    const glm::dvec2 centre = bodyCentre(p);
    const glm::dvec2 f = forwardOf(p.heading);
    const double spacing = shape_.length / circles_;
    double clear = 1e9;
    for (int i = 0; i < circles_; ++i) {
        const glm::dvec2 c = centre + f * (-0.5 * shape_.length + (i + 0.5) * spacing);
        clear = std::min(clear, field_.distance(c) - circleRadius_);
    }
    return clear;
}

// Crossing a marker at a right angle gives a dot product of 0 and so counts as the wrong way too.
bool CourseMap::wrongWay(const Pose2& p, glm::dvec2 f, double margin) const {
    for (const Zone& zone : zones_) {
        // Facing less than about 80 degrees off the marker's forward is the right way in.
        if (glm::dot(f, zone.forward) < 0.17 && zone.box.overlaps(footprint(p, f, margin))) {
            return true;
        }
    }
    return false;
}

}  // namespace game::autopilot

namespace game::autopilot {

void CourseMap::indexObstacles() {
    bucketMin_ = field_.min();
    const glm::dvec2 size = field_.max() - field_.min();
    bucketColumns_ = std::max(1, static_cast<int>(std::ceil(size.x / kBucket)));
    bucketRows_ = std::max(1, static_cast<int>(std::ceil(size.y / kBucket)));
    buckets_.assign(static_cast<std::size_t>(bucketColumns_ * bucketRows_), {});
    for (std::size_t i = 0; i < obstacles_.size(); ++i) {
        const OrientedBox2& b = obstacles_[i];
        // The half diagonal bounds the box at any rotation, so it may land in a bucket it doesn't
        // touch but is never left out of one it does. A box 10 m from the edge with a reach of 3 m
        // goes into columns 1 to 3. One wholly off the map gets an empty range.
        const double reach = std::hypot(b.halfExtents.x, b.halfExtents.y);
        const int c0 =
            std::max(0, static_cast<int>(std::floor((b.center.x - reach - bucketMin_.x) / kBucket)));
        const int c1 = std::min(bucketColumns_ - 1,
                                static_cast<int>(std::floor((b.center.x + reach - bucketMin_.x) / kBucket)));
        const int r0 =
            std::max(0, static_cast<int>(std::floor((b.center.y - reach - bucketMin_.y) / kBucket)));
        const int r1 = std::min(bucketRows_ - 1,
                                static_cast<int>(std::floor((b.center.y + reach - bucketMin_.y) / kBucket)));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                buckets_[static_cast<std::size_t>(r * bucketColumns_ + c)].push_back(static_cast<int>(i));
            }
        }
    }
}

bool CourseMap::stillServes(const engine::Scene& scene, const engine::SceneObject& car,
                            const std::vector<glm::dvec2>& keyPoints,
                            const std::vector<const engine::SceneObject*>& comingUp) {
    if (!built_ || std::abs(car.position().y - floor_) > 0.5) {
        return false;
    }
    // Half the margin is kept in reserve: key points may move up to 10 m outside the area they
    // first spanned before the map is refused.
    const glm::dvec2 lo = field_.min() + kAreaMargin * 0.5, hi = field_.max() - kAreaMargin * 0.5;
    for (const glm::dvec2& p : keyPoints) {
        if (p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) {
            return false;
        }
    }
    // Copied first because `collect` overwrites the list.
    const std::vector<OrientedBox2> obstacles = obstacles_;
    const std::size_t zones = zones_.size();
    collect(scene, car, comingUp);
    const bool same = samePlaces(obstacles, obstacles_) && zones_.size() == zones;
    // The fresh list has the same length and order, so the bucket indices still fit it.
    if (same) {
        return true;
    }
    // `obstacles_` no longer matches the field and the buckets, so every later call is refused
    // until `build` runs.
    built_ = false;
    return false;
}

bool CourseMap::overlapsObstacle(const OrientedBox2& body, double reach) const {
    const glm::dvec2 lo = body.center - reach, hi = body.center + reach;
    if (lo.x < field_.min().x || lo.y < field_.min().y || hi.x > field_.max().x || hi.y > field_.max().y) {
        return true;  // off the map
    }
    const int c0 = std::max(0, static_cast<int>((lo.x - bucketMin_.x) / kBucket));
    // The clamp matters when the body just touches the far edge: on a 40 m map, 40 / 4 gives
    // column 10, one past the last.
    const int c1 = std::min(bucketColumns_ - 1, static_cast<int>((hi.x - bucketMin_.x) / kBucket));
    const int r0 = std::max(0, static_cast<int>((lo.y - bucketMin_.y) / kBucket));
    const int r1 = std::min(bucketRows_ - 1, static_cast<int>((hi.y - bucketMin_.y) / kBucket));
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            for (int i : buckets_[static_cast<std::size_t>(r * bucketColumns_ + c)]) {
                if (obstacles_[static_cast<std::size_t>(i)].overlaps(body)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool CourseMap::collides(const Pose2& p, glm::dvec2 forward, double margin, bool markers) const {
    const OrientedBox2 body = footprint(p, forward, margin);
    const double reach =
        std::sqrt(body.halfExtents.x * body.halfExtents.x + body.halfExtents.y * body.halfExtents.y);
    // Nothing blocked within the circle around the grown body: free, with one look-up.
    const bool clearlyFree = field_.distance(body.center) > reach;
    if (!clearlyFree && overlapsObstacle(body, reach)) {
        return true;
    }
    return markers && wrongWay(p, forward, margin);
}

double CourseMap::freeMargin(const Pose2& p, double upTo) const {
    double lo = -0.5, hi = upTo;
    if (!collides(p, hi)) {
        return hi;
    }
    if (collides(p, lo)) {
        // Also returned when the pose collides even at this margin, so -0.5 doesn't prove the pose
        // free.
        return lo;
    }
    // Bisection that keeps `lo` free and `hi` colliding, relying on a grown body hitting whatever
    // the smaller one hit. From -0.5 to 0.35 it takes 7 halvings, and returning `lo` keeps the
    // error on the cautious side.
    while (hi - lo > 0.01) {
        const double mid = 0.5 * (lo + hi);
        (collides(p, mid) ? hi : lo) = mid;
    }
    return lo;
}

}  // namespace game::autopilot
