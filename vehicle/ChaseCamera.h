#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/Component.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

// Follows a target from behind and above (third person) or orbits it under pointer drags. Its first child
// is the camera object (made at creation when the rig has no child); the driver view switches that child
// off and uses the vehicle's own camera. The rig glides after its target and after a target switch, and
// never goes below the ground under it.
class ChaseCamera : public engine::Component {
  public:
    enum class Mode { ThirdPerson = 0, Orbit = 1 };

    engine::SceneObject* target = nullptr;
    Mode mode = Mode::ThirdPerson;
    float distance = 7.0f;
    float height = 2.8f;
    float smoothing = 6.0f;        // per second: how fast the rig closes on where it wants to be
    float lookHeight = 1.0f;       // aims this far above the target's origin
    float groundClearance = 0.5f;  // metres kept between the rig and the ground below it

    void setTarget(engine::SceneObject* t) { target = t; }
    void setMode(Mode m) { mode = m; }
    // Orbit input: pointer drag in pixels (right turns the view around to the right, up raises it).
    void orbit(glm::vec2 dragPixels);
    // A knock: the view shakes by up to `metres`, dying away over `seconds` (a stronger one replaces it).
    void shake(float metres, float seconds);
    float shakeMetres() const { return shakeLeft_ > 0.0f ? shakeMetres_ * shakeLeft_ / shakeSeconds_ : 0.0f; }
    float orbitYawDegrees() const { return orbitYawDegrees_; }
    float orbitPitchDegrees() const { return orbitPitchDegrees_; }

    void onCreate() override;
    engine::Tick ticks() const override { return engine::Tick::LateUpdate; }
    void onLateUpdate() override;

  private:
    engine::SceneObject* liveTarget();
    void readPointerDrags();
    void enterOrbit(const engine::SceneObject& t);
    // `at`: the target's position this frame.
    glm::vec3 wantedPosition(const engine::SceneObject& t, const glm::vec3& at) const;
    glm::vec3 keptAboveGround(glm::vec3 position, float targetHeight) const;
    glm::vec3 nextShakeOffset();

    float orbitYawDegrees_ = 0.0f;
    float orbitPitchDegrees_ = 20.0f;
    Mode appliedMode_ = Mode::ThirdPerson;
    bool placed_ = false;  // the rig has been put behind a target once
    engine::SceneObject* seenTarget_ = nullptr;
    std::weak_ptr<int> targetLife_;
    int dragPointer_ = -1;
    glm::vec2 lastDrag_{0.0f};
    float shakeMetres_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    float shakeLeft_ = 0.0f;
    glm::vec3 shakeOffset_{0.0f};  // added to the followed position at the last frame
};

}  // namespace vehicle
