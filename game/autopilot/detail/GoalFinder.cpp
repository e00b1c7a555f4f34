/*
 * Picks the next thing to drive to by trying sources in a fixed order: the tagged checkpoint, the
 * first surviving child of its container, the parking bay, then the finish volume. Seeing a tagged
 * checkpoint also refreshes container_, and the later fallbacks and closedBay read it, so they
 * find nothing through the layout until find has met a checkpoint with a parent. Volumes become
 * ground rectangles whose second coordinate is world z. The bay's goal is cached and rebuilt only
 * when its volumes or its open state change.
 */
#include "game/autopilot/detail/GoalFinder.h"

#include "engine/Engine.h"

#include <algorithm>
#include "engine/Scene.h"
#include "game/autopilot/detail/GroundFootprint.h"
#include "game/core/Tags.h"

namespace game::autopilot {
namespace {

void collectTagged(engine::SceneObject& root, std::string_view tag, std::vector<engine::SceneObject*>& out) {
    root.forEachInSubtree([&](engine::SceneObject& o) {
        if (o.compareTag(tag) && !o.isDestroyed()) {
            out.push_back(&o);
        }
    });
}

}  // namespace

DriveGoal GoalFinder::checkpointGoal(const engine::SceneObject& checkpoint) const {
    DriveGoal goal;
    goal.kind = DriveGoal::Kind::Checkpoint;
    goal.object = &checkpoint;
    if (auto footprint = GroundFootprint::ofObject(checkpoint)) {
        goal.region = footprint->box;
    } else {
        const glm::vec3 p = checkpoint.position();
        // Without a box collider the region is a square 2 m wide along the world axes: a
        // checkpoint at x 5, z 3 covers x 4 to 6 and z 2 to 4.
        goal.region = {{p.x, p.z}, 0.0, {1.0, 1.0}};
    }
    return goal;
}

engine::SceneObject* GoalFinder::nextInContainer() const {
    engine::SceneObject* container = container_.get();
    if (!container) {
        return nullptr;
    }
    // Child order decides which checkpoint comes next. Destroyed children can still be listed, so
    // they are passed over.
    for (std::size_t i = 0; i < container->childCount(); ++i) {
        if (!container->child(i)->isDestroyed()) {
            return container->child(i);
        }
    }
    return nullptr;
}

const engine::SceneObject* GoalFinder::closedBay() const {
    const engine::SceneObject* container = container_.get();
    const engine::SceneObject* layout = container ? container->parent() : nullptr;
    const engine::SceneObject* bay = layout ? layout->findChild("Parking") : nullptr;
    return bay && !bay->activeInHierarchy() ? bay : nullptr;
}

DriveGoal GoalFinder::bayGoal(engine::Engine& engine) {
    std::vector<engine::SceneObject*> volumes;
    std::vector<engine::SceneObject*> markers;
    DriveGoal goal;
    if (auto* entry = entry_.find(engine)) {
        // Set before any volume is found, so a goal can come back with bayOpen true and kind None;
        // callers must test kind.
        goal.bayOpen = true;
        // The open bay: the volumes and the marker near its entry volume.
        engine::SceneObject* bay = entry->parent() ? entry->parent() : entry;
        collectTagged(*bay, tags::parking, volumes);
        collectTagged(*bay, tags::directions, markers);
        // Both lists are replaced together, so the marker comes from the same search as the
        // volumes.
        if (volumes.empty()) {
            volumes = engine.activeScene().findAllWithTag(tags::parking);
            markers = engine.activeScene().findAllWithTag(tags::directions);
        }
    } else if (engine::SceneObject* container = container_.get()) {
        // Still closed: under the layout's "Parking".
        if (engine::SceneObject* layout = container->parent()) {
            if (engine::SceneObject* bay = layout->findChild("Parking")) {
                collectTagged(*bay, tags::parking, volumes);
                collectTagged(*bay, tags::directions, markers);
            }
        }
    }
    if (volumes.empty()) {
        return goal;
    }
    // The sizes are compared first because std::equal reads as many cached entries as there are
    // volumes. bayOpen is compared too, since opening can leave the same volumes in place.
    const bool same =
        volumes.size() == bayCacheVolumes_.size() && bayCache_.bayOpen == goal.bayOpen &&
        std::equal(volumes.begin(), volumes.end(), bayCacheVolumes_.begin(),
                   [](engine::SceneObject* v, const engine::ObjectRef& r) { return r.get() == v; });
    if (same) {
        return bayCache_;
    }
    goal.kind = DriveGoal::Kind::Bay;
    glm::dvec2 sum(0.0);
    for (engine::SceneObject* v : volumes) {
        const auto footprint = GroundFootprint::ofObject(*v);
        // A volume without a box collider still counts, as a 0.2 m square at its position.
        const OrientedBox2 box =
            footprint ? footprint->box : OrientedBox2{{v->position().x, v->position().z}, 0.0, {0.1, 0.1}};
        goal.parkingVolumes.push_back(box);
        sum += box.center;
    }
    // The mean of the volume centres: (2, 0) and (4, 0) give (3, 0). The early return above rules
    // out a division by zero.
    goal.bayCentre = sum / static_cast<double>(volumes.size());
    goal.bayHeading = headingOf((markers.empty() ? volumes.front() : markers.front())->forward());
    if (!markers.empty()) {
        const glm::vec3 m = markers.front()->position();
        goal.hasMarker = true;
        goal.markerCentre = {m.x, m.z};
    }
    bayCache_ = goal;
    bayCacheVolumes_.assign(volumes.begin(), volumes.end());
    return goal;
}

DriveGoal GoalFinder::find(engine::Engine& engine) {
    if (engine::SceneObject* current = current_.find(engine)) {
        // A checkpoint without a parent leaves the container remembered earlier in place.
        if (current->parent()) {
            container_ = current->parent();
        }
        return checkpointGoal(*current);
    }
    if (engine::SceneObject* next = nextInContainer()) {
        return checkpointGoal(*next);
    }
    DriveGoal bay = bayGoal(engine);
    if (bay.kind == DriveGoal::Kind::Bay) {
        return bay;
    }
    if (engine::SceneObject* finish = finish_.find(engine)) {
        DriveGoal goal = checkpointGoal(*finish);
        // checkpointGoal has set the kind to Checkpoint, so it is overwritten here.
        goal.kind = DriveGoal::Kind::Finish;
        return goal;
    }
    return {};
}

std::vector<glm::dvec2> GoalFinder::knownPoints(engine::Engine& engine) {
    std::vector<glm::dvec2> points;
    // Must run before container_ is read below, since find may refresh it. A checkpoint can be
    // listed twice, by region centre and by position.
    const DriveGoal goal = find(engine);
    if (goal.kind == DriveGoal::Kind::Checkpoint || goal.kind == DriveGoal::Kind::Finish) {
        points.push_back(goal.region.center);
    }
    if (engine::SceneObject* container = container_.get()) {
        for (std::size_t i = 0; i < container->childCount(); ++i) {
            const glm::vec3 p = container->child(i)->position();
            points.push_back({p.x, p.z});
        }
    }
    // Asked for even while checkpoints remain, so the bay's points are included early; with no bay
    // known the list is empty.
    const DriveGoal bay = bayGoal(engine);
    for (const OrientedBox2& v : bay.parkingVolumes) {
        points.push_back(v.center);
    }
    return points;
}

}  // namespace game::autopilot
