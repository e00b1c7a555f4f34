#pragma once

#include "engine/Component.h"

namespace vehicle {

// An on-screen driving control. The scene binds the button's pointer-down to `Press` and pointer-up to
// `Release` (PointerEventTrigger onPointerDown / onPointerUp); gear buttons bind a tap to `SelectDrive`,
// `SelectReverse` or `ToggleGear`. A button that goes away while held lets go.
class VehicleInputButton : public engine::Component {
  public:
    enum class Control { Throttle = 0, Brake = 1, Left = 2, Right = 3, Handbrake = 4 };

    Control control = Control::Throttle;

    void Press() { setHeld(true); }
    void Release() { setHeld(false); }
    void SelectDrive();
    void SelectReverse();
    void ToggleGear();

    bool held() const { return held_; }
    void onDisable() override { Release(); }

  private:
    void setHeld(bool held);
    bool held_ = false;
};

}  // namespace vehicle
