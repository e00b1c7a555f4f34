#include "game/controls/SteeringWheelScript.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/VehicleInputs.h"

namespace game {
namespace {

constexpr float kDeadZonePixels = 20.0f;
constexpr float kZeroAngle = 1e-5f;  // degrees: closer than this to the centre counts as centred

}  // namespace

float SteeringWheelScript::maximumSteeringAngle = 200.0f;
float SteeringWheelScript::wheelAngle = 0.0f;
float SteeringWheelScript::wheelPrevAngle = 0.0f;

void SteeringWheelScript::onStart() {
    if (!UI_Element) {
        warnAboutData("SteeringWheelScript: no wheel graphic (UI_Element) set");
        return;
    }
    rectT = UI_Element->getComponent<engine::RectLayout>();
    RegisterPointerHandlers();
    ComputeCenterPoint();
}

void SteeringWheelScript::RegisterPointerHandlers() {
    auto* trigger = UI_Element->getComponent<engine::PointerEventTrigger>();
    if (!trigger) {
        trigger = &UI_Element->addComponent<engine::PointerEventTrigger>();
    }
    // Appended after whatever entries the scene put there.
    using Type = engine::PointerEventType;
    trigger->entries.push_back({Type::PointerDown, [this](const auto& data) { PressEvent(data); }});
    trigger->entries.push_back({Type::Drag, [this](const auto& data) { DragEvent(data); }});
    trigger->entries.push_back({Type::PointerUp, [this](const auto& data) { ReleaseEvent(data); }});
}

// The screen rectangle's corners, bottom-left, top-left, top-right, bottom-right; the rectangle runs from
// corner 0's x and corner 2's y, so its middle lies half a height below that top edge.
void SteeringWheelScript::ComputeCenterPoint() {
    const engine::ScreenRect rect = engine().ui().screenRect(*UI_Element);
    const std::array<glm::vec2, 4> corners{
        rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}};
    const float x = corners[0].x;
    const float y = corners[2].y;
    const float width = corners[2].x - corners[0].x;
    const float height = corners[2].y - corners[0].y;
    centerPoint = {x + width * 0.5f, y - height * 0.5f};
}

float SteeringWheelScript::PointerAngle(glm::vec2 position) const {
    const glm::vec2 offset = position - centerPoint;
    const float length = glm::length(offset);
    if (length == 0.0f) {
        return 0.0f;  // at the centre itself no direction exists; it lies inside the dead zone anyway
    }
    const float cosine = std::clamp(offset.y / length, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

void SteeringWheelScript::PressEvent(const engine::PointerEventData& data) {
    wheelBeingHeld = true;
    wheelPrevAngle = PointerAngle(data.position);
}

// The unsigned angle grows clockwise on the right half and shrinks clockwise on the left, so the side
// decides the sign and a finger circling the centre turns the wheel on through the top and the bottom.
void SteeringWheelScript::DragEvent(const engine::PointerEventData& data) {
    const float angle = PointerAngle(data.position);
    if (glm::distance(data.position, centerPoint) > kDeadZonePixels) {
        const float turned = angle - wheelPrevAngle;
        wheelAngle += data.position.x > centerPoint.x ? turned : -turned;
    }
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    wheelPrevAngle = angle;
}

void SteeringWheelScript::ReleaseEvent(const engine::PointerEventData& data) {
    DragEvent(data);
    wheelBeingHeld = false;
}

void SteeringWheelScript::onUpdate() {
    if (!wheelBeingHeld && std::abs(wheelAngle) > kZeroAngle) {
        const float step = wheelReleasedSpeed * engine().time().deltaTime;
        if (std::abs(step) > std::abs(wheelAngle)) {
            wheelAngle = 0.0f;
        } else {
            wheelAngle += wheelAngle > 0.0f ? -step : step;
        }
    }
    if (UI_Element) {
        UI_Element->setLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
    }
    // The vehicle package steers from this value while the on-screen wheel is the steering input.
    vehicle::VehicleInputs::wheelValue = GetClampedValue();
}

}  // namespace game
