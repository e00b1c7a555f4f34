#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

// Follows a target from behind and above (third person) or orbits it under pointer drags. Its first child
// is the camera object; the driver view switches that child off and uses the vehicle's own camera.
class ChaseCamera : public engine::Component {
public:
    enum class Mode { ThirdPerson = 0, Orbit = 1 };

    engine::SceneObject* target = nullptr;
    Mode mode = Mode::ThirdPerson;
    float distance = 7.0f;
    float height = 2.8f;
    float smoothing = 6.0f;  // per second

    void setTarget(engine::SceneObject* t) { target = t; }
    void setMode(Mode m) { mode = m; }
    // Orbit input: pointer drag in pixels.
    void orbit(glm::vec2 dragPixels) { orbitYawDegrees_ += dragPixels.x * 0.3f, orbitPitchDegrees_ += dragPixels.y * 0.2f; }
    float orbitYawDegrees() const { return orbitYawDegrees_; }
    float orbitPitchDegrees() const { return orbitPitchDegrees_; }

    void onLateUpdate() override;

private:
    float orbitYawDegrees_ = 0.0f;
    float orbitPitchDegrees_ = 20.0f;
};

}  // namespace vehicle
