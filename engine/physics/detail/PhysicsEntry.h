#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace engine {

class BulletBodyExtension;
class Component;
class Rigidbody;
class SceneObject;

// One thing the Bullet world simulates for a scene object: its static solid colliders, its trigger
// colliders, or its rigid body with the solid colliders of its subtree. The object may go away at any time
// (`life` expires), so nothing reads `object` before checking it.
struct PhysicsEntry {
    enum class Kind { Solid, Trigger, Body };

    std::uint32_t id = 0;
    Kind kind = Kind::Solid;
    SceneObject* object = nullptr;
    std::weak_ptr<int> life;
    std::vector<Component*> colliders;  // statics and triggers: the collider components it is made of
    Rigidbody* rigidbody = nullptr;     // bodies
    std::vector<BulletBodyExtension*> extensions;
    std::vector<Component*> extensionComponents;  // the same, as components (enabled state)

    // Bullet objects, owned here. `shape` is the root shape given to the collision object.
    // Declared so that destruction runs object, shapes, meshes: each outlives its users.
    std::vector<std::unique_ptr<btStridingMeshInterface>> ownedMeshes;
    std::vector<std::unique_ptr<btCollisionShape>> ownedShapes;
    btCollisionShape* shape = nullptr;
    btTransform shapeOffset = btTransform::getIdentity();  // shape frame in the object's frame (statics)
    glm::vec3 builtScale{1.0f};                            // the object's world scale when built (statics)
    std::unique_ptr<btCollisionObject> collisionObject;

    bool built = false;
    bool dirty = false;    // queued for a look at the next step
    bool rebuild = false;  // a collider was added to it: build again at the next world entry
    bool inWorld = false;
    bool kinematic = false;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};

    btRigidBody* body() const { return btRigidBody::upcast(collisionObject.get()); }
};

}  // namespace engine
