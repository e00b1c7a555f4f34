#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine {

// The meshes that dress a place: trees, lamp posts, bollards, buildings. Built in metres for the renderer's
// size and centred in it like every mesh, each a whole object in one draw.
struct DecorMeshes {
    // False when `name` is not a decor mesh (`out` is then left alone).
    static bool build(std::string_view name, const glm::vec3& size, MeshData& out);
    static bool isKnown(std::string_view name);
};

}  // namespace engine
