#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/PhysicsWorld.h"

class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class BulletSimulation;
class SceneObject;

// The physics world on Bullet. Each loaded scene gets a new world built from its colliders and bodies:
// static solids (BoxCollider, PlaneCollider, MeshCollider), trigger volumes (the same with isTrigger) and
// rigid bodies (Rigidbody, shaped by the solid box colliders of its subtree). Objects that are inactive are
// kept out of the world and rejoin when they become active; colliders created after the load are picked up
// at the next step. Each step looks only at the colliders and bodies that were enabled, disabled or
// destroyed since the last one (they say so themselves, see PhysicsComponent), and at every body.
//
// Each fixed step: pose changes made by game code are taken over (a teleport), inputs are applied by the
// bodies' extensions, the world steps, poses are written back, then contacts are reported through the
// engine: trigger entered and left once per crossing of a body and a trigger, collision entered when a
// body begins to touch a solid or another body. Contacts of objects that went inactive or were destroyed
// stop at once, with no report. A frozen game (time scale 0) does not step at all.
class BulletPhysicsWorld : public PhysicsWorld {
  public:
    // Collision groups. Bullet's default group (wheel rays) and the query group see static solids only, so
    // a wheel ray never stops on a trigger volume or on the chassis it belongs to.
    static constexpr int kDefaultGroup = 1;
    static constexpr int kStaticGroup = 2;
    static constexpr int kTriggerGroup = 16;
    static constexpr int kBodyGroup = 64;
    static constexpr int kQueryGroup = 128;

    BulletPhysicsWorld();
    ~BulletPhysicsWorld() override;

    void sceneLoaded(Engine& engine, Scene& scene) override;
    void sceneUnloading(Engine& engine) override;
    void step(Engine& engine, float dt) override;
    std::optional<RayHit> raycastStatic(const glm::vec3& from, const glm::vec3& to) const override;
    void componentChanged(Component& component) override;
    void componentGone(Component& component) override;

    // The Bullet world of the current scene (null before a scene is loaded).
    btDiscreteDynamicsWorld* dynamicsWorld() const;
    // The rigid body of `object`, while it is in the world.
    btRigidBody* bodyOf(const SceneObject& object) const;
    // Steps taken since the scene was loaded.
    std::uint64_t stepCount() const;

  private:
    // Shared so that a step that reports contacts keeps its simulation alive even if a callback replaces
    // the scene (and with it the simulation) under it.
    std::shared_ptr<BulletSimulation> simulation_;
    // Bullet's collision memory pools, made once and used by the world of every scene loaded.
    std::shared_ptr<btDefaultCollisionConfiguration> configuration_;
};

}  // namespace engine
