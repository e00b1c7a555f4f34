#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace game {

// Reversing guide lines, on every vehicle: while it reverses, marks on the ground show the path its rear
// wheels will take for the current steering (the bicycle model: both rear wheels turn about the point on
// the rear axle's line that the front wheels' angle gives).
class ReversingGuide : public engine::Component {
  public:
    engine::SceneObject* lines = nullptr;    // the marks' parent, shown while reversing
    std::vector<engine::SceneObject*> left;  // marks along the left rear wheel's path, nearest first
    std::vector<engine::SceneObject*> right;
    float lengthMetres = 4.0f;
    float groundHeight = 0.04f;  // metres above the vehicle's wheel contact, where the marks lie

    engine::Tick ticks() const override { return engine::Tick::LateUpdate; }
    void onLateUpdate() override;

    struct GroundPose {
        glm::vec2 position;  // x right, y forward, in the vehicle's frame on the ground
        float heading;       // radians, positive turned to the right
    };
    // Where the rear wheel on `side` (-1 left, +1 right) is after reversing `distance` metres with the
    // front wheels at `steerDegrees` (positive right), for a vehicle of that wheelbase and rear track.
    static GroundPose WheelAfter(float distance, int side, float steerDegrees, float wheelbase, float track);

  private:
    void PlaceMarks(const std::vector<engine::SceneObject*>& marks, int side);
};

}  // namespace game
