#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine::sdl_gl {

// A mesh in GPU buffers. Attributes: 0 position, 1 normal, 2 tint.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    bool metric = false;
    // A sphere around the vertices, in the mesh's own units (for culling).
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// Builds meshes on first use and keeps them: unit meshes once per name, metric ones per name and size.
class MeshLibrary {
  public:
    // `warn` hears once about each mesh name that is not known (it is drawn as a box).
    explicit MeshLibrary(std::function<void(const std::string&)> warn = {}) : warn_(std::move(warn)) {}
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    const GpuMesh& get(std::string_view name, const glm::vec3& size);
    static void draw(const GpuMesh& mesh);

  private:
    static GpuMesh upload(const MeshData& data);

    std::function<void(const std::string&)> warn_;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    std::set<std::string, std::less<>> metricNames_;
};

}  // namespace engine::sdl_gl
