#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/PhysicsComponent.h"

namespace engine {

// A static triangle mesh in the object's local frame (ramps, kerbs, curved walls). `triangles` holds three
// vertex indices per triangle; indices out of range and incomplete triangles are skipped.
class MeshCollider : public PhysicsComponent {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    bool isTrigger = false;
};

}  // namespace engine
