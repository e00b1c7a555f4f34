#pragma once

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

// A component on a rigid body's object that adds its own Bullet behaviour to the body (a raycast vehicle).
// The Bullet world finds extensions when it creates the body and calls them inside each fixed step.
class BulletBodyExtension {
  public:
    virtual ~BulletBodyExtension() = default;
    // The body has just entered `world` (the object became active, or a new world was built).
    virtual void attachBody(btDiscreteDynamicsWorld& world, btRigidBody& body) = 0;
    // The body is about to leave the world, or the world is going away.
    virtual void detachBody(btDiscreteDynamicsWorld& world) = 0;
    // Before the world steps by `dt`: apply inputs as forces.
    virtual void beforeStep(float dt) = 0;
    // After the step: read the results back.
    virtual void afterStep(float dt) = 0;
    // The body's pose was set from outside the simulation (a reset): drop any motion state kept.
    virtual void bodyTeleported() = 0;
};

}  // namespace engine
