#include "vehicle/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "DrivingCourse.h"
#include "engine/physics/MeshCollider.h"

namespace {

using testing_support::addBox;
using testing_support::addGround;

class WheelRaycasterTest : public testing_support::DrivingFixture {};

// Rays like a wheel's (down, a little slanted) over ground, tilted and turned boxes (kerbs, ramps, walls),
// a trigger volume, a mesh and a parked car: the fast raycaster finds the same body as Bullet's default
// one and the same point within a millimetre, all but a few rays in a hundred. Bullet's convex cast stops
// once it is within its tolerance of a box (up to a centimetre short near edges) and misses rays that graze
// an edge, where the closed form lands on the face: those few agree within that tolerance or differ by the
// graze.
TEST_F(WheelRaycasterTest, FindsTheSameContactsAsBulletsDefaultRaycasterWithinAMillimetre) {
    load([](engine::Scene& s) {
        addGround(s);
        addBox(s, "kerb", "road", {2, 0.1f, 0}, {0.4f, 0.2f, 8}, false, 15.0f);
        addBox(s, "wall", "Untagged", {-3, 1, 2}, {6, 2, 0.3f}, false, 40.0f);
        auto& ramp = addBox(s, "ramp", "road", {0, 0.3f, -4}, {3, 0.6f, 4}, false);
        ramp.setLocalEulerAngles({12.0f, 30.0f, 5.0f});
        addBox(s, "volume", "check1", {-1, 1, 3}, {2, 2, 2}, true);
        auto& bump = s.createObject("bump");
        bump.setPosition({3, 0, 4});
        auto& mesh = bump.addComponent<engine::MeshCollider>();
        mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0.5f, 1}};
        mesh.triangles = {0, 1, 2};
        testing_support::addCar(s, "hatchback", {-2, 0, -2});
    });
    frames(2);
    btDiscreteDynamicsWorld& world = *this->world().dynamicsWorld();
    btDefaultVehicleRaycaster bullet(&world);
    vehicle::WheelRaycaster fast(world);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-6.0f, 6.0f), height(0.2f, 2.5f), slant(-0.3f, 0.3f);
    int hits = 0, withinMillimetre = 0, otherBody = 0;
    constexpr int kRays = 4000;
    for (int i = 0; i < kRays; ++i) {
        const btVector3 from(across(random), height(random), across(random));
        const btVector3 to = from + btVector3(slant(random), -1.2f, slant(random));
        btVehicleRaycaster::btVehicleRaycasterResult expected, got;
        void* expectedBody = bullet.castRay(from, to, expected);
        void* gotBody = fast.castRay(from, to, got);
        if (gotBody != expectedBody) {
            ++otherBody;
            continue;
        }
        if (!expectedBody) {
            continue;
        }
        ++hits;
        const btScalar apart = (got.m_hitPointInWorld - expected.m_hitPointInWorld).length();
        withinMillimetre += apart < 1e-3f && got.m_hitNormalInWorld.dot(expected.m_hitNormalInWorld) > 0.999f;
    }
    EXPECT_GT(hits, kRays / 3);
    EXPECT_GE(withinMillimetre, hits * 98 / 100);
    EXPECT_LE(otherBody, kRays / 200);

    // Straight down onto the ground and onto the kerb's top: exactly on the face.
    const struct {
        btVector3 from;
        btScalar surface;
    } faces[] = {{{0.0f, 1.0f, 5.0f}, 0.0f}, {{-5.0f, 0.5f, -5.0f}, 0.0f}, {{2.0f, 1.0f, 0.0f}, 0.2f}};
    for (const auto& f : faces) {
        btVehicleRaycaster::btVehicleRaycasterResult r;
        ASSERT_NE(fast.castRay(f.from, f.from - btVector3(0, 2, 0), r), nullptr);
        EXPECT_NEAR(r.m_hitPointInWorld.y(), f.surface, 1e-5f);
        EXPECT_NEAR(r.m_hitNormalInWorld.y(), 1.0f, 1e-5f);
    }
}

}  // namespace
