#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {
class RectLayout;
class SceneObject;
struct PointerEventData;
}  // namespace engine

namespace game {

// On-screen steering wheel: a finger on the graphic turns it around the graphic's screen centre, up to
// ±maximumSteeringAngle; released, it springs back to the centre at `wheelReleasedSpeed` degrees per second
// of game time. The angle is class-wide (one wheel per game).
class SteeringWheelScript : public engine::Component {
  public:
    static float maximumSteeringAngle;
    static float wheelAngle;      // degrees, positive clockwise on screen
    static float wheelPrevAngle;  // the pointer's angle at the previous pointer event

    engine::SceneObject* UI_Element = nullptr;  // the wheel graphic: takes the pointer and is rotated
    engine::RectLayout* rectT = nullptr;
    glm::vec2 centerPoint{0.0f};  // screen pixels, computed once at start
    float wheelReleasedSpeed = 200.0f;
    bool wheelBeingHeld = false;

    // From -1 (full left) to 1 (full right).
    static float GetClampedValue() { return wheelAngle / maximumSteeringAngle; }
    float GetAngle() const { return wheelAngle; }

    void PressEvent(const engine::PointerEventData& data);
    void DragEvent(const engine::PointerEventData& data);
    void ReleaseEvent(const engine::PointerEventData& data);

    void onStart() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

  private:
    void RegisterPointerHandlers();
    void ComputeCenterPoint();
    // Unsigned angle in degrees between straight up and the pointer, seen from the centre.
    float PointerAngle(glm::vec2 position) const;
};

}  // namespace game
