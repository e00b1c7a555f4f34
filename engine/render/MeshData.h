#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// One vertex of a project-made mesh. `tint` says how the surface is coloured: rgb is a fixed colour and a
// the share of the material's colour (1: the material, 0: the fixed colour, e.g. glass or tyres).
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 tint;
};

// Triangles of a mesh on the CPU, ready to upload.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // True when the mesh was built in metres for the renderer's size (not scaled by it when drawn).
    bool metric = false;
};

}  // namespace engine
