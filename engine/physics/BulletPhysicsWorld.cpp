#include "engine/physics/BulletPhysicsWorld.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/detail/BulletSimulation.h"

namespace engine {

namespace {

// Bullet fills its contact and pair pools when it starts (4096 of each by default, 4 MB resident); a
// level has at most a few hundred touching pairs, and Bullet takes memory from the heap past a full pool.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

BulletPhysicsWorld::BulletPhysicsWorld()
    : configuration_(std::make_shared<btDefaultCollisionConfiguration>(poolSizes())) {}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    if (simulation_) {
        simulation_->retire();
    }
}

void BulletPhysicsWorld::sceneLoaded(Engine& engine, Scene& scene) {
    // Retires the old simulation before the new one is built, even if no unload came first.
    sceneUnloading(engine);
    simulation_ = std::make_shared<BulletSimulation>(engine, scene, configuration_);
}

void BulletPhysicsWorld::sceneUnloading(Engine&) {
    if (simulation_) {
        simulation_->retire();
        simulation_.reset();
    }
}

void BulletPhysicsWorld::step(Engine& engine, float dt) {
    // The engine may run a frame's remaining steps after a report froze the game: a frozen world stays put.
    if (!simulation_ || engine.time().timeScale <= 0.0f) {
        return;
    }
    // This copy keeps the simulation alive to the end of the step: should a contact report unload
    // the scene, `simulation_` is reset while its code is still running.
    const std::shared_ptr<BulletSimulation> simulation = simulation_;
    simulation->advance(dt);
    simulation->reportContacts();
}

std::optional<RayHit> BulletPhysicsWorld::raycastStatic(const glm::vec3& from, const glm::vec3& to) const {
    return simulation_ ? simulation_->raycastStatic(from, to) : std::nullopt;
}

void BulletPhysicsWorld::componentChanged(Component& component) {
    if (simulation_) {
        simulation_->componentChanged(component);
    }
}

void BulletPhysicsWorld::componentGone(Component& component) {
    if (simulation_) {
        simulation_->componentGone(component);
    }
}

btDiscreteDynamicsWorld* BulletPhysicsWorld::dynamicsWorld() const {
    return simulation_ ? &simulation_->world() : nullptr;
}

btRigidBody* BulletPhysicsWorld::bodyOf(const SceneObject& object) const {
    return simulation_ ? simulation_->bodyOf(object) : nullptr;
}

std::uint64_t BulletPhysicsWorld::stepCount() const {
    return simulation_ ? simulation_->stepCount() : 0;
}

}  // namespace engine
