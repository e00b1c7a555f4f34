/*
 * Hands out GPU meshes by name, building and uploading each on its first request. Whether a mesh
 * depends on its size is known only after it is built, so the first build of such a name records
 * it in a set, and later requests go by name and size. Entries stay until the library is
 * destroyed, which needs the GL context still current.
 */
#include "engine/backends/sdl_gl/detail/MeshLibrary.h"

#include <cmath>
#include <cstddef>

#include "engine/render/MeshBuilder.h"

namespace engine::sdl_gl {
namespace {

// Sizes are rounded to hundredths: "rail" at (1.234, 2, 0.5) gives "rail@123,200,50". Sizes that
// round alike share the mesh built for the first of them.
std::string sizedKey(std::string_view name, const glm::vec3& size) {
    auto cm = [](float v) { return std::to_string(static_cast<long>(std::lround(v * 100.0f))); };
    return std::string(name) + "@" + cm(size.x) + "," + cm(size.y) + "," + cm(size.z);
}

}  // namespace

MeshLibrary::~MeshLibrary() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
}

// The reference stays valid as more meshes are added, since map entries do not move. For a mesh
// that is not metric, `size` reaches the builder on the first call and is ignored afterwards.
const GpuMesh& MeshLibrary::get(std::string_view name, const glm::vec3& size) {
    const bool metric = metricNames_.count(name) > 0;
    if (!metric) {
        if (auto it = meshes_.find(name); it != meshes_.end()) {
            return it->second;  // the common case, every frame: found by the name alone, no key is built
        }
    }
    const std::string key = metric ? sizedKey(name, size) : std::string(name);
    if (auto it = meshes_.find(key); it != meshes_.end()) {
        return it->second;
    }
    MeshData data;
    // What the builder leaves in `data` is uploaded and stored even on failure, so the same
    // request is then found above and does not warn again.
    if (!MeshBuilder::build(name, size, data) && warn_) {
        warn_(std::string(name));
    }
    if (data.metric && !metric) {
        // First sight of a size-dependent mesh: keep it under its sized key from now on.
        metricNames_.emplace(name);
        // `key` is still the bare name here; stored under it, the mesh would be missed by the next
        // call, which looks for the sized key.
        return meshes_.emplace(sizedKey(name, size), upload(data)).first->second;
    }
    return meshes_.emplace(key, upload(data)).first->second;
}

GpuMesh MeshLibrary::upload(const MeshData& data) {
    GpuMesh m;
    m.metric = data.metric;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    if (!data.vertices.empty()) {
        glm::vec3 lo = data.vertices.front().position;
        glm::vec3 hi = lo;
        for (const MeshVertex& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        // The sphere goes round the bounding box: a 2 by 2 by 2 box gets radius 1.73, half its
        // diagonal. An empty mesh keeps radius 0.
        m.center = (lo + hi) * 0.5f;
        m.radius = glm::length(hi - lo) * 0.5f;
    }
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while `m.vao` is bound; draw()
    // then binds the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, tint)));
    // Unbound so that a later element buffer binding does not replace the one recorded in this
    // mesh.
    glBindVertexArray(0);
    return m;
}

void MeshLibrary::draw(const GpuMesh& mesh) {
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::sdl_gl
