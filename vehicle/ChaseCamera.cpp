#include "vehicle/ChaseCamera.h"

#include "engine/SceneObject.h"

namespace vehicle {

void ChaseCamera::onLateUpdate() {
    // Following is filled in with the driving package.
}

}  // namespace vehicle
