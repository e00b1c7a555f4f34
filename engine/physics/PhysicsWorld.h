#pragma once

namespace engine {

class Engine;
class Scene;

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
};

// No simulation: contacts come only from tests that inject them.
class NullPhysicsWorld : public PhysicsWorld {
public:
    void sceneLoaded(Engine&, Scene&) override {}
    void sceneUnloading(Engine&) override {}
    void step(Engine&, float) override {}
};

}  // namespace engine
