#pragma once

#include <glm/glm.hpp>

#include "engine/physics/PhysicsComponent.h"

namespace engine {

// A body the physics world moves. Kinematic: frozen, physics no longer moves it.
class Rigidbody : public PhysicsComponent {
  public:
    float mass = 1000.0f;
    bool isKinematic = false;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    void setKinematic(bool kinematic) { isKinematic = kinematic; }
    // Set by whoever teleports the body, so the physics world re-reads its pose.
    void markTeleported() { teleported_ = true; }
    bool takeTeleported() {
        const bool t = teleported_;
        teleported_ = false;
        return t;
    }

  private:
    bool teleported_ = false;
};

}  // namespace engine
