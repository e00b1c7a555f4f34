/*
 * Finds the closest object along a ray by letting the broadphase hand each candidate to a callback
 * object that keeps the best hit so far. The callback filters a candidate by collision group, then
 * picks a cast by shape type: slabs for a box, signed distances for a static plane, Bullet's own
 * single-object ray test for the rest. The casts share one fraction, normal and object, changed in
 * a single place, so the order of candidates matters only for ties. The world is not changed by a
 * cast.
 */
#include "engine/physics/ClosestRay.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The closest hit along one ray over the objects the broadphase hands in, in the broadphase's order; a hit
// replaces the one kept only when strictly closer, as Bullet's closest-hit callback does.
class ClosestHit : public btBroadphaseRayCallback {
  public:
    ClosestHit(const btVector3& from, const btVector3& to, int group, int mask)
        : from_(from), to_(to), group_(group), mask_(mask) {
        // The broadphase walks its tree with the inverse direction, its signs and the ray's
        // length, so these must be set before rayTest. A zero component gets a huge inverse
        // instead of a division by zero. As the direction has unit length, its dot product with
        // the whole ray is the length.
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
        fromTransform_.setIdentity();
        fromTransform_.setOrigin(from);
        toTransform_.setIdentity();
        toTransform_.setOrigin(to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // At fraction 0 the hit is at the start, and nothing can be strictly closer.
        if (fraction == 0.0f) {
            return false;
        }
        // Both sides must accept: the object's group has to be in the ray's mask and the ray's
        // group in the object's mask.
        if ((proxy->m_collisionFilterGroup & mask_) == 0 || (group_ & proxy->m_collisionFilterMask) == 0) {
            return true;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        bool handled = false;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            handled = castBox(*object, *static_cast<const btBoxShape*>(shape));
        } else if (shape->getShapeType() == STATIC_PLANE_PROXYTYPE) {
            castPlane(*object, *static_cast<const btStaticPlaneShape*>(shape));
            handled = true;
        }
        if (!handled) {
            castByBullet(*object);
        }
        return true;
    }

    btScalar fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* object = nullptr;

  private:
    void keep(const btCollisionObject& o, btScalar f, const btVector3& n) {
        // The fraction starts at 1, so a hit exactly at the end of the ray is not kept.
        if (f < fraction) {
            fraction = f;
            normal = n;
            object = &o;
        }
    }

    // Slabs in the box's own frame. False when the ray starts inside the box (left to Bullet).
    bool castBox(const btCollisionObject& o, const btBoxShape& box) {
        const btTransform& t = o.getWorldTransform();
        const btVector3 a = t.invXform(from_), b = t.invXform(to_);
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btVector3 d = b - a;
        // The ray is inside the box from the last slab entered to the first one left. With half
        // extent 1 and a ray from x = -3 to x = 5, d is 8, t0 is 0.25 and t1 is 0.5. The axis that
        // set the latest entry gives the face that was hit.
        btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (d[i] == 0.0f) {
                if (std::fabs(a[i]) > half[i]) {
                    return true;  // parallel to this slab and outside it
                }
                continue;
            }
            btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
            // A ray running towards negative values meets the far face first, so the two are put
            // in order.
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            leave = std::min(leave, t1);
        }
        if (axis < 0) {
            return false;  // no length
        }
        if (enter > leave || leave < 0.0f || enter > 1.0f) {
            return true;  // passes by, or the box lies behind or beyond
        }
        if (enter < 0.0f) {
            return false;  // starts inside
        }
        btVector3 n(0, 0, 0);
        // The normal points against the ray along the entry axis, and the basis then turns it into
        // world space.
        n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
        keep(o, enter, t.getBasis() * n);
        return true;
    }

    // Either side of the plane, the normal facing where the ray comes from.
    void castPlane(const btCollisionObject& o, const btStaticPlaneShape& plane) {
        const btTransform& t = o.getWorldTransform();
        const btVector3 n = plane.getPlaneNormal();
        const btScalar d0 = n.dot(t.invXform(from_)) - plane.getPlaneConstant();
        const btScalar d1 = n.dot(t.invXform(to_)) - plane.getPlaneConstant();
        // A product of zero or more means that both ends are on one side or that one end lies on
        // the plane; neither counts as a hit.
        if (d0 * d1 >= 0.0f) {
            return;
        }
        // Distances 2 and -6 give 2 / (2 + 6) = 0.25 of the way.
        keep(o, d0 / (d0 - d1), t.getBasis() * (d0 > 0.0f ? n : -n));
    }

    void castByBullet(const btCollisionObject& o) {
        btCollisionWorld::ClosestRayResultCallback callback(from_, to_);
        // Starting from the fraction already kept lets Bullet drop anything farther away.
        callback.m_closestHitFraction = fraction;
        callback.m_collisionFilterGroup = group_;
        callback.m_collisionFilterMask = mask_;
        btCollisionWorld::rayTestSingle(fromTransform_, toTransform_, const_cast<btCollisionObject*>(&o),
                                        o.getCollisionShape(), o.getWorldTransform(), callback);
        if (callback.m_collisionObject) {
            keep(o, callback.m_closestHitFraction, callback.m_hitNormalWorld.normalized());
        }
    }

    btVector3 from_, to_;
    int group_, mask_;
    btTransform fromTransform_, toTransform_;
};

}  // namespace

ClosestRay castClosestRay(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                          int group, int mask) {
    ClosestHit hit(from, to, group, mask);
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, hit);  // reads only
    return {hit.object, hit.fraction, hit.normal};
}

}  // namespace engine
