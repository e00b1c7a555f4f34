#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace engine {

// The pull of the world's gravity, metres per second squared, straight down (-y).
inline constexpr float kGravity = 9.81f;

class Component;
class Engine;
class Scene;
class SceneObject;

// The closest solid surface along a ray.
struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    SceneObject* object = nullptr;
};

// The physics simulation behind the engine. It steps on fixed steps of scaled time and reports contacts
// through Engine::reportTriggerEnter / reportTriggerExit / reportCollisionEnter.
class PhysicsWorld {
  public:
    virtual ~PhysicsWorld() = default;
    // A scene was loaded and woken: (re)build the world from its colliders and bodies.
    virtual void sceneLoaded(Engine& engine, Scene& scene) = 0;
    // The active scene is about to go away.
    virtual void sceneUnloading(Engine& engine) = 0;
    virtual void step(Engine& engine, float dt) = 0;
    // A collider or rigid body came into play or went out of it (enabled, disabled).
    virtual void componentChanged(Component& /*component*/) {}
    // A collider or rigid body is being destroyed: the world lets go of it now.
    virtual void componentGone(Component& /*component*/) {}
    // The first static solid (not a trigger, not a moving body) between `from` and `to`.
    virtual std::optional<RayHit> raycastStatic(const glm::vec3& /*from*/, const glm::vec3& /*to*/) const {
        return std::nullopt;
    }
};

// No simulation: contacts come only from tests that inject them.
class NullPhysicsWorld : public PhysicsWorld {
  public:
    void sceneLoaded(Engine&, Scene&) override {}
    void sceneUnloading(Engine&) override {}
    void step(Engine&, float) override {}
};

}  // namespace engine
