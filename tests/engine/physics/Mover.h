#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/physics/BulletBodyExtension.h"

namespace testing_support {

// Moves its rigid body from inside the physics step: weightless at a held velocity, or pushed by a force.
class Mover : public engine::Component, public engine::BulletBodyExtension {
  public:
    bool weightless = true;  // no gravity, and `velocity` held each step while `push` is zero
    glm::vec3 velocity{0.0f};
    glm::vec3 push{0.0f};  // newtons
    int attached = 0;
    int teleports = 0;

    void attachBody(btDiscreteDynamicsWorld&, btRigidBody& body) override {
        body_ = &body;
        ++attached;
    }
    void detachBody(btDiscreteDynamicsWorld&) override { body_ = nullptr; }
    void beforeStep(float) override {
        if (!body_ || body_->isKinematicObject()) {
            return;
        }
        if (push != glm::vec3(0.0f)) {
            body_->applyCentralForce(btVector3(push.x, push.y, push.z));
        }
        if (weightless) {
            body_->setGravity(btVector3(0, 0, 0));
            if (push == glm::vec3(0.0f)) {
                body_->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
            }
        }
    }
    void afterStep(float) override {}
    void bodyTeleported() override { ++teleports; }

  private:
    btRigidBody* body_ = nullptr;
};

}  // namespace testing_support
