#pragma once

namespace game::autopilot {

// The controls a player has, as the autopilot works them.
struct DriverControls {
    float throttle = 0.0f;
    float brake = 0.0f;
    bool handbrake = false;
    bool reverseGear = false;  // the manual gear box
};

// Works the pedals (and, with the manual transmission, the gear box) to reach a target speed, the way a
// player would. With the automatic, reverse is selected by holding the brake at a standstill and drive by
// holding the throttle; once moving, a pedal is never held through a standstill (that would select the
// other direction): the last metre per second is stopped with the hand brake.
class PedalDriver {
  public:
    // `target` and `speed` are signed along the car's forward axis; `inReverse` is the automatic's
    // current direction (the gear shown to the player).
    DriverControls drive(double target, double speed, bool automatic, bool inReverse, double dt);
    void reset() { integral_ = 0.0; }

  private:
    void regulate(double wanted, double along, double dt, float& drivePedal, float& brakePedal,
                  bool& handbrake);

    double integral_ = 0.0;
    bool reverseGear_ = false;
};

}  // namespace game::autopilot
