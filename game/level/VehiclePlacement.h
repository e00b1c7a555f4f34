#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Puts a vehicle on a start marker or restart point: world position, then world rotation, and tells the
// physics world that the body jumped, so it takes the new pose instead of its simulated one.
class VehiclePlacement {
  public:
    static void MoveTo(engine::SceneObject& vehicle, const engine::SceneObject& point);
};

}  // namespace game
