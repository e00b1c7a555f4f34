/*
 * Builds meshes by name and checks their geometry without drawing anything. One table of names and
 * sizes feeds two tests: the first checks the indices and the winding of the triangles, the second
 * the bounds of the vertices. The remaining tests cover names the builder does not know, and the
 * car lamp groups, whose vertices must lie at the right end and side of the car.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::MeshBuilder;
using engine::MeshData;

struct MeshCase {
    const char* name;
    glm::vec3 size;
};

// A mesh added here gets both the winding check and the bounds check. Some names carry a body
// suffix, such as carbody_coupe, and others leave it out.
const MeshCase kMeshes[] = {
    {"box", {1, 1, 1}},
    {"plane", {4, 1, 4}},
    {"cylinder", {1, 2, 1}},
    {"sphere", {1, 1, 1}},
    {"cone", {0.5f, 0.75f, 0.5f}},
    {"arrow", {1, 0.2f, 2}},
    {"ramp", {3, 1, 6}},
    {"wheel", {0.2f, 0.6f, 0.6f}},
    {"car", {1.8f, 1.45f, 4.2f}},
    {"carbody", {2.0f, 1.9f, 5.3f}},
    {"car_pickup", {2.0f, 1.85f, 5.3f}},
    {"carbody_coupe", {1.85f, 1.3f, 4.4f}},
    {"carlamps_brake_van", {2.0f, 2.3f, 5.4f}},
    {"carlamps_left", {1.8f, 1.45f, 4.7f}},
    {"gate", {8, 4.5f, 0.4f}},
    {"barrier", {3, 1.1f, 0.3f}},
    {"tree_fir", {3, 7, 3}},
    {"tree_round", {4, 6, 4}},
    {"lamppost", {0.2f, 6, 1.4f}},
    {"bollard", {0.2f, 0.9f, 0.2f}},
    {"building", {12, 9, 8}},
};

TEST(MeshBuilderTest, EveryTriangleFacesTheWayItsNormalsPoint) {
    for (const MeshCase& c : kMeshes) {
        MeshData m;
        ASSERT_TRUE(MeshBuilder::build(c.name, c.size, m)) << c.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                // Asserted before the vertices are read below, because a bad index would read past
                // the end of the array.
                ASSERT_LT(m.indices[t + k], m.vertices.size()) << c.name;
            }
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& d = m.vertices[m.indices[t + 2]];
            // The cross product points to the side from which the corners run counter-clockwise,
            // and its length is twice the triangle's area.
            const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            // The limit grows with the square of the size, as areas do: about 3e-6 for the unit
            // box and 2.9e-4 for the 12 by 9 by 8 building.
            if (glm::length(face) < 1e-6f * glm::dot(c.size, c.size)) {
                continue;  // a sphere's poles (no area, for a sphere of any size)
            }
            // The three normals are summed because they may differ on a rounded surface; the face
            // only has to lie on the same side as their sum.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f)
                << c.name << " triangle " << t / 3;
        }
    }
}

TEST(MeshBuilderTest, UnitMeshesFillTheUnitCubeAndMetricOnesTheirSize) {
    for (const MeshCase& c : kMeshes) {
        MeshData m;
        MeshBuilder::build(c.name, c.size, m);
        // A metric mesh may stand out 0.15 beyond half its size, so a car 1.8 wide may reach x =
        // 1.05. Other meshes ignore the size here and stay within 0.5, with a little room for
        // rounding.
        const glm::vec3 bound = m.metric ? c.size * 0.5f + glm::vec3(0.15f) : glm::vec3(0.5f + 1e-4f);
        for (const auto& v : m.vertices) {
            EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(v.position), bound))) << c.name;
        }
    }
}

TEST(MeshBuilderTest, AnUnknownNameIsReportedAndBuiltAsABox) {
    MeshData unknown;
    MeshData box;
    EXPECT_FALSE(MeshBuilder::build("teapot", glm::vec3(1.0f), unknown));
    MeshBuilder::build("box", glm::vec3(1.0f), box);
    // The result is false, yet the mesh is filled in, so a caller that ignores the result still
    // has something to draw.
    EXPECT_EQ(unknown.vertices.size(), box.vertices.size());
    EXPECT_FALSE(MeshBuilder::isKnown("teapot"));
}

// Each lamp group stands where a driver behind or beside the car looks for it: brake and reversing lights
// at the back, the indicators on their own side (the left is -x) at both ends.
TEST(MeshBuilderTest, LampGroupsStandAtTheirEndAndSide) {
    struct Case {
        const char* name;
        int side;  // -1 all at -x, 1 all at +x, 0 both
        bool front;
        bool rear;
    };
    const Case cases[] = {{"carlamps_brake_hatchback", 0, false, true},
                          {"carlamps_reverse_suv", 0, false, true},
                          {"carlamps_left_coupe", -1, true, true},
                          {"carlamps_right", 1, true, true}};
    const glm::vec3 size(1.8f, 1.45f, 4.4f);
    for (const Case& c : cases) {
        MeshData m;
        ASSERT_TRUE(MeshBuilder::build(c.name, size, m)) << c.name;
        ASSERT_FALSE(m.vertices.empty()) << c.name;
        bool front = false;
        bool rear = false;
        bool left = false;
        bool right = false;
        for (const auto& v : m.vertices) {
            // One vertex is enough to set a flag. With a length of 4.4 the ends begin at z = 1.98
            // and -1.98, while half the length is 2.2.
            front = front || v.position.z > size.z * 0.45f;
            rear = rear || v.position.z < -size.z * 0.45f;
            left = left || v.position.x < 0.0f;
            right = right || v.position.x > 0.0f;
        }
        EXPECT_EQ(front, c.front) << c.name;
        EXPECT_EQ(rear, c.rear) << c.name;
        // Side 0 expects vertices on both sides; -1 and 1 also demand that the other side has
        // none.
        EXPECT_EQ(left, c.side <= 0) << c.name;
        EXPECT_EQ(right, c.side >= 0) << c.name;
    }
    // A bare prefix, an unknown lamp group, an unknown body and a name that merely begins with
    // "car" must all be refused.
    for (const char* bad : {"carlamps_", "carlamps_fog", "carlamps_brake_tank", "car_tank", "cars"}) {
        EXPECT_FALSE(MeshBuilder::isKnown(bad)) << bad;
    }
}

}  // namespace
