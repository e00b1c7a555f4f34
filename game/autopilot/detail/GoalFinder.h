#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/SceneObject.h"
#include "game/autopilot/detail/OrientedBox2.h"
#include "game/autopilot/detail/TaggedObject.h"
#include "game/core/Tags.h"

namespace engine {
class Engine;
}

namespace game::autopilot {

// Where the level wants the car next, read from its tags and objects.
struct DriveGoal {
    enum class Kind { None, Checkpoint, Bay, Finish };
    Kind kind = Kind::None;
    const engine::SceneObject* object = nullptr;  // the checkpoint or finish volume
    OrientedBox2 region;                          // checkpoint and finish: the volume from above
    // Bay: where the body's centre must stand, the heading the direction marker asks for, and the
    // parking volumes it must cover.
    glm::dvec2 bayCentre{0.0};
    double bayHeading = 0.0;
    std::vector<OrientedBox2> parkingVolumes;
    bool hasMarker = false;
    glm::dvec2 markerCentre{0.0};
    bool bayOpen = false;  // the bay's volumes are active (the checkpoints are done)
};

// Reads the next goal: the checkpoint tagged "currentcheckpoint", or, in the 0.3 s before the next one is
// tagged, the first checkpoint left in its container; then the bay (the "parking" volumes, the
// "directions" marker's facing), found under the layout's "Parking" even before it opens; else a finish
// volume ("finalcheck").
class GoalFinder {
  public:
    DriveGoal find(engine::Engine& engine);
    // Centres of everything the car will drive to that is known now (for the map's area).
    std::vector<glm::dvec2> knownPoints(engine::Engine& engine);
    // The layout's bay object while it is still closed (none once open or when unknown).
    const engine::SceneObject* closedBay() const;

  private:
    DriveGoal checkpointGoal(const engine::SceneObject& checkpoint) const;
    DriveGoal bayGoal(engine::Engine& engine);
    engine::SceneObject* nextInContainer() const;

    engine::ObjectRef container_;  // the "checkpoints" container of the last checkpoint seen
    TaggedObject current_{tags::currentcheckpoint};
    TaggedObject entry_{tags::parkingenter};
    TaggedObject finish_{tags::finalcheck};
    // The bay's goal as last worked out, kept while the same volumes make it up.
    DriveGoal bayCache_;
    std::vector<engine::ObjectRef> bayCacheVolumes_;
};

}  // namespace game::autopilot
