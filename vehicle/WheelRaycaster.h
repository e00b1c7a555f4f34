#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;

namespace vehicle {

// The raycast car's suspension rays. Finds what Bullet's default vehicle raycaster finds (the closest
// object the world's ray test reaches with the default filter; a wheel touches it when it is a body that
// responds to contacts), through engine::castClosestRay: boxes and planes in closed form instead of Bullet's
// general convex cast, which was most of a physics step's cost.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    explicit WheelRaycaster(btCollisionWorld& world) : world_(world) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    btCollisionWorld& world_;
};

}  // namespace vehicle
