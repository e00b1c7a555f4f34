/*
 * Answers one suspension ray with a single closest-hit query, then decides whether the object it
 * met can carry a wheel.
 */
#include "vehicle/WheelRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ClosestRay.h"

namespace vehicle {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    // The default filter of a world ray test, as Bullet's default vehicle raycaster uses.
    const engine::ClosestRay hit = engine::castClosestRay(world_, from, to, btBroadphaseProxy::DefaultFilter,
                                                          btBroadphaseProxy::AllFilter);
    const btRigidBody* body = hit.object ? btRigidBody::upcast(hit.object) : nullptr;
    // Only the closest object is examined, so a non-body or a body without contact response hides
    // whatever lies behind it; `result` is then left unwritten.
    if (!body || !body->hasContactResponse()) {
        return nullptr;
    }
    result.m_hitPointInWorld.setInterpolate3(from, to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal.normalized();
    result.m_distFraction = hit.fraction;
    return const_cast<btRigidBody*>(body);
}

}  // namespace vehicle
