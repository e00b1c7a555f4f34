#include "vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace vehicle {
namespace {

constexpr float kYawDegreesPerPixel = 0.3f;
constexpr float kPitchDegreesPerPixel = 0.2f;
constexpr float kMinPitch = -5.0f;
constexpr float kMaxPitch = 80.0f;
constexpr float kGroundProbeHeight = 2.0f;  // the ground probe starts this far above rig and target
constexpr float kGroundProbeDepth = 50.0f;

// Drops the vertical part, so a target pitched on a slope does not lift or sink the rig: (0, -0.6,
// 0.8) becomes (0, 0, 1). A target pointing straight up or down has no heading left, and gets +Z
// instead of a division by zero.
glm::vec3 flatForward(const engine::SceneObject& t) {
    glm::vec3 f = t.forward();
    f.y = 0.0f;
    const float len = glm::length(f);
    return len > 1e-4f ? f / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

// Yaw may grow without bound, as it is only used through sine and cosine; pitch is clamped. A drag
// of 100 pixels down takes a pitch of 20 degrees to 40.
void ChaseCamera::orbit(glm::vec2 dragPixels) {
    orbitYawDegrees_ += dragPixels.x * kYawDegreesPerPixel;
    orbitPitchDegrees_ =
        std::clamp(orbitPitchDegrees_ + dragPixels.y * kPitchDegreesPerPixel, kMinPitch, kMaxPitch);
}

void ChaseCamera::onCreate() {
    if (object().childCount() == 0) {
        object().addChild("Camera").addComponent<engine::Camera>();
    }
}

engine::SceneObject* ChaseCamera::liveTarget() {
    // The target is a plain pointer (scenes and the game set it): remember its life token when it changes,
    // and drop it once its object is gone.
    if (target != seenTarget_) {
        seenTarget_ = target;
        targetLife_ = target ? std::weak_ptr<int>(target->lifeToken()) : std::weak_ptr<int>();
    }
    // The token is tested first: isDestroyed() reads the object, which is possible only while it
    // exists.
    if (target && (targetLife_.expired() || target->isDestroyed())) {
        target = nullptr;
        seenTarget_ = nullptr;
    }
    return target;
}

void ChaseCamera::readPointerDrags() {
    for (const engine::PointerEvent& e : engine().input().pointerEvents()) {
        switch (e.type) {
            case engine::PointerEvent::Type::Down:
                // A finger on a control (pedal, wheel, button) drives; one on the open view orbits.
                if (dragPointer_ < 0 && !engine().ui().hitTest(e.position)) {
                    // One pointer orbits at a time; -1 means none, and further fingers are ignored
                    // until this one lifts.
                    dragPointer_ = e.pointerId;
                    lastDrag_ = e.position;
                }
                break;
            case engine::PointerEvent::Type::Move:
                if (e.pointerId == dragPointer_) {
                    if (mode == Mode::Orbit) {
                        orbit(e.position - lastDrag_);
                    }
                    // Kept current in both modes, so switching to orbit in mid-drag applies only
                    // the movement since the last event.
                    lastDrag_ = e.position;
                }
                break;
            case engine::PointerEvent::Type::Up:
                if (e.pointerId == dragPointer_) {
                    dragPointer_ = -1;
                }
                break;
        }
    }
}

void ChaseCamera::enterOrbit(const engine::SceneObject& t) {
    // Orbit starts from where the rig is, so switching modes does not jump.
    const glm::vec3 offset = object().position() - (t.position() + glm::vec3(0.0f, lookHeight, 0.0f));
    const float len = glm::length(offset);
    // With the rig on the focus point there is no direction to measure, so the previous angles
    // stay.
    if (len > 1e-3f) {
        // The inverse of the sine and cosine in wantedPosition(): an offset of (0, 1.8, -7) gives
        // yaw 180 and pitch about 14.4 degrees.
        orbitYawDegrees_ = glm::degrees(std::atan2(offset.x, offset.z));
        orbitPitchDegrees_ = std::clamp(glm::degrees(std::asin(offset.y / len)), kMinPitch, kMaxPitch);
    }
}

glm::vec3 ChaseCamera::wantedPosition(const engine::SceneObject& t, const glm::vec3& at) const {
    const glm::vec3 focus = at + glm::vec3(0.0f, lookHeight, 0.0f);
    if (mode == Mode::Orbit) {
        const float yaw = glm::radians(orbitYawDegrees_);
        const float pitch = glm::radians(orbitPitchDegrees_);
        // The same distance from the focus as in third person: 7 back and 2.8 - 1.0 up give about
        // 7.23.
        const float reach = std::hypot(distance, height - lookHeight);
        return focus + reach * glm::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                         std::cos(yaw) * std::cos(pitch));
    }
    return at - flatForward(t) * distance + glm::vec3(0.0f, height, 0.0f);
}

glm::vec3 ChaseCamera::keptAboveGround(glm::vec3 position, float targetHeight) const {
    // Starting above the higher of rig and target lets the probe find the ground even when the
    // eased position has sunk below it.
    const float top = std::max(position.y, targetHeight) + kGroundProbeHeight;
    const glm::vec3 from(position.x, top, position.z);
    const glm::vec3 to(position.x, top - kGroundProbeDepth, position.z);
    float floor = targetHeight + groundClearance;  // no ground found: the target's own level
    if (auto hit = engine().physics().raycastStatic(from, to)) {
        floor = hit->point.y + groundClearance;
    }
    position.y = std::max(position.y, floor);
    return position;
}

void ChaseCamera::shake(float metres, float seconds) {
    if (seconds <= 0.0f || metres < shakeMetres()) {
        return;
    }
    shakeMetres_ = metres;
    shakeSeconds_ = seconds;
    shakeLeft_ = seconds;
}

// Three unrelated sways, dying away linearly: the same knock shakes the same way on every run.
glm::vec3 ChaseCamera::nextShakeOffset() {
    if (shakeLeft_ <= 0.0f) {
        return glm::vec3(0.0f);
    }
    const float amplitude = shakeMetres();
    const float t = shakeSeconds_ - shakeLeft_;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - engine().time().unscaledDeltaTime);
    return amplitude *
           glm::vec3(std::sin(t * 71.0f), 0.6f * std::sin(t * 53.0f + 1.0f), std::sin(t * 47.0f + 2.0f));
}

void ChaseCamera::onLateUpdate() {
    readPointerDrags();
    engine::SceneObject* t = liveTarget();
    if (!t) {
        return;
    }
    if (mode != appliedMode_) {
        if (mode == Mode::Orbit) {
            enterOrbit(*t);
        }
        appliedMode_ = mode;
    }
    // Eased toward where it wants to be, then kept above the ground where it ends up: one ground probe. A
    // shake rides on top of the followed position and is not followed itself.
    const glm::vec3 at = t->position();
    const glm::vec3 wanted = wantedPosition(*t, at);
    glm::vec3 position = wanted;
    if (placed_) {
        const float follow = 1.0f - std::exp(-smoothing * engine().time().deltaTime);
        position = glm::mix(object().position() - shakeOffset_, wanted, follow);
    }
    position = keptAboveGround(position, at.y);
    placed_ = true;
    shakeOffset_ = nextShakeOffset();
    position += shakeOffset_;
    object().setPosition(position);
    const glm::vec3 look = at + glm::vec3(0.0f, lookHeight, 0.0f) - position;
    if (glm::length(look) > 1e-4f) {
        object().setRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

}  // namespace vehicle
