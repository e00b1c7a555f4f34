#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

// Builds the project's meshes. Unit meshes fill the cube -0.5..0.5 and are scaled by the renderer's size;
// meshes whose parts must keep their proportions (car, gate, barrier) are built in metres for that size.
// Triangles wind counter-clockwise seen from outside, normals point out.
class MeshBuilder {
  public:
    static constexpr glm::vec4 kMaterial{0.0f, 0.0f, 0.0f, 1.0f};

    // The mesh called `name` for a renderer of `size`; false when the name is unknown (`out` is then a box).
    static bool build(std::string_view name, const glm::vec3& size, MeshData& out);
    static bool isKnown(std::string_view name);

    explicit MeshBuilder(MeshData& out) : out_(out) {}

    void addBox(const glm::vec3& min, const glm::vec3& max, const glm::vec4& tint = kMaterial);
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& tint = kMaterial);
    // A convex polygon in the plane across `axis` (0 x, 1 y, 2 z), extruded from `from` to `to` along it.
    // Polygon points are the two other coordinates in order (y,z), (x,z) or (x,y).
    void addPrism(const std::vector<glm::vec2>& polygon, int axis, float from, float to,
                  const glm::vec4& tint = kMaterial);
    // A cylinder (or a cone when the radii differ) around `axis` through `center`.
    void addCylinder(const glm::vec3& center, int axis, float radiusFrom, float radiusTo, float halfLength,
                     int segments, const glm::vec4& tint = kMaterial, bool caps = true);
    void addSphere(const glm::vec3& center, float radius, int rings, int segments,
                   const glm::vec4& tint = kMaterial);
    // Convex rings of the same point count across `axis` at increasing `along` positions, joined by flat
    // bands (a bevelled body, a tapering cabin); each ring has its own tint, the ends are capped.
    // Ring points are the two other coordinates in order, as for addPrism.
    void addLoft(const std::vector<std::vector<glm::vec2>>& rings, const std::vector<float>& along, int axis,
                 const std::vector<glm::vec4>& tints, bool caps = true);
    // Adds `part`'s triangles scaled by `scale`, then moved by `offset`.
    void append(const MeshData& part, const glm::vec3& offset, const glm::vec3& scale);
    // A quad whose face looks away from `inside`, whatever the order of its corners.
    void addQuadFacingAway(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                           const glm::vec3& inside, const glm::vec4& tint = kMaterial);

  private:
    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& tint);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }
    void addPolygon(const std::vector<glm::vec3>& points, const glm::vec3& normal, const glm::vec4& tint);

    MeshData& out_;
};

}  // namespace engine
