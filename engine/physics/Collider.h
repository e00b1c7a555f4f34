#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/physics/PhysicsComponent.h"

namespace engine {

// A box volume in the object's local frame. As a trigger it reports enter/leave; solid, it collides.
class BoxCollider : public PhysicsComponent {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;
};

// An infinite ground plane through the object's position, facing its up axis.
class PlaneCollider : public PhysicsComponent {
  public:
    bool isTrigger = false;
};

}  // namespace engine
