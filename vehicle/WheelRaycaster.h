#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;

namespace vehicle {

// The raycast car's suspension rays. Finds what Bullet's default vehicle raycaster finds (the closest
// object the world's ray test reaches with the default filter; a wheel touches it when it is a body that
// responds to contacts), but intersects boxes and planes in closed form instead of through Bullet's general
// convex cast, which is most of a physics step's cost. Other shapes, and a ray starting inside a box, are
// left to Bullet.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    explicit WheelRaycaster(btCollisionWorld& world) : world_(world) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  private:
    btCollisionWorld& world_;
};

}  // namespace vehicle
