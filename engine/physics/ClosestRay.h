#pragma once

#include <LinearMath/btVector3.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

// The closest object along a ray in a Bullet world, as the world's own ray test with a closest-hit callback
// finds it (the broadphase's candidates in its order, the collision filter, a hit replacing the one kept
// only when strictly closer), but boxes and planes are met in closed form instead of through Bullet's
// general convex cast, which costs most of a ray. Other shapes, and a ray starting inside a box, are left to
// Bullet. Bullet's cast stops within its tolerance of a box (up to a centimetre short near an edge, where
// it may also miss a grazing ray); the closed form lands on the face.
struct ClosestRay {
    const btCollisionObject* object = nullptr;  // null: nothing hit
    btScalar fraction = 1.0f;                   // of the way from `from` to `to`
    btVector3 normal{0, 0, 0};                  // unit, facing the ray's start
};

ClosestRay castClosestRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                          int group, int mask);

}  // namespace engine
