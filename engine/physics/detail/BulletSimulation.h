#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsEntry.h"

namespace engine {

class Component;
class Engine;
class Scene;

// The Bullet world of one loaded scene and the entries that tie it to the scene's objects (see
// BulletPhysicsWorld for the rules it keeps).
class BulletSimulation {
  public:
    // `configuration`: Bullet's collision memory pools, shared by the worlds of one physics world (made here
    // when none is given). Making them is most of a world's setup.
    BulletSimulation(Engine& engine, Scene& scene,
                     std::shared_ptr<btDefaultCollisionConfiguration> configuration = nullptr);
    ~BulletSimulation();
    BulletSimulation(const BulletSimulation&) = delete;
    BulletSimulation& operator=(const BulletSimulation&) = delete;

    // Takes over the scene's changes, applies the bodies' inputs, steps by `dt` and writes poses back.
    void advance(float dt);
    // Reports the contacts that began or ended in the last step. Stops early, leaving the rest for the
    // next step, when a report froze the game or retired this simulation.
    void reportContacts();
    // The scene is going away: no further report may reach it.
    void retire() { retired_ = true; }
    // A collider or rigid body was enabled or disabled: looked at in the next step.
    void componentChanged(Component& component) { changed_.push_back(&component); }
    // A collider or rigid body is being destroyed: never touched again.
    void componentGone(Component& component);

    btDiscreteDynamicsWorld& world() { return *world_; }
    btRigidBody* bodyOf(const SceneObject& object) const;
    std::optional<RayHit> raycastStatic(const glm::vec3& from, const glm::vec3& to) const;
    std::uint64_t stepCount() const { return steps_; }

  private:
    void prepareLaterEntries();
    void consider(Component& component);
    void addCollider(Component& collider, bool isTrigger);
    PhysicsEntry& newEntry(PhysicsEntry::Kind kind, SceneObject& object);
    void markDirty(PhysicsEntry& entry);
    void sync();
    void syncEntry(PhysicsEntry& entry);
    void dropDeadEntries();
    void enterWorld(PhysicsEntry& entry);
    void leaveWorld(PhysicsEntry& entry);
    void build(PhysicsEntry& entry);
    void placeFromObject(PhysicsEntry& entry);
    void syncBody(PhysicsEntry& entry);
    void setKinematic(PhysicsEntry& entry, bool kinematic);
    void teleport(PhysicsEntry& entry);
    void writeBack(PhysicsEntry& entry);
    void collectContacts();
    bool mayReport() const;
    bool live(const PhysicsEntry& entry) const;
    template <class F>
    void forEachExtension(PhysicsEntry& entry, F&& f);

    Engine& engine_;
    Scene& scene_;
    std::shared_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<PhysicsEntry>> entries_;  // by id, in scene order: reports come in this order
    std::vector<PhysicsEntry*> bodies_;                   // looked at every step (poses, kinematic switch)
    std::unordered_map<const Component*, PhysicsEntry*> owners_;  // colliders and bodies made into entries
    std::map<std::pair<const SceneObject*, int>, PhysicsEntry*> byObject_;  // an object's entry of each kind
    std::vector<Component*> changed_;  // live components noted since the last step
    std::vector<PhysicsEntry*> dirty_;
    std::vector<Component*> changedNow_;  // the lists being walked by a step
    std::vector<PhysicsEntry*> dirtyNow_;
    bool anyDead_ = false;
    std::uint32_t nextId_ = 1;
    ContactTracker contacts_;
    ContactTracker::Changes pending_;
    ContactTracker::Changes reporting_;
    std::uint64_t steps_ = 0;
    bool retired_ = false;
};

}  // namespace engine
