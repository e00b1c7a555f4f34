#pragma once

#include "vehicle/VehicleTuning.h"

namespace vehicle {

// The driver's pedals for one step.
struct Pedals {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    bool handbrake = false;
};

// The forces the wheels and the body get for one step.
struct DriveCommand {
    float driveForce = 0.0f;      // newtons along the vehicle's forward axis, split over the driven wheels
    float brakeForce = 0.0f;      // newtons, all wheels (service brake plus engine braking)
    float handbrakeForce = 0.0f;  // newtons, rear wheels
    float resistance = 0.0f;      // newtons against the motion: rolling resistance and air drag
};

// Engine, gearbox and brakes, without the physics: pedals and speed in, forces and readouts out.
//
// Automatic: throttle drives forward and the brake brakes; holding the brake at a standstill (for the
// reverse hold, if one is set) selects reverse, where the brake pedal drives backwards and the throttle
// brakes, until the throttle at a standstill selects drive again. Manual: the gear box picks drive or
// reverse, throttle drives that way, brake brakes. The force is power-limited (constant power above a knee
// speed, capped by the driven wheels' grip) and fades out at the top speed; the air drag is sized from power
// and top speed so that they agree.
class Drivetrain {
  public:
    explicit Drivetrain(const VehicleTuning& tuning = {});

    DriveCommand update(const Pedals& pedals, float forwardSpeed, bool automatic, bool reverseSelected,
                        float dt);
    void reset();
    // With the automatic: how long the brake must be held at a standstill before it selects reverse.
    void setReverseHoldSeconds(float seconds) { reverseHold_ = seconds; }

    bool reversing() const { return reverse_; }
    float rpm() const { return rpm_; }
    int gear() const { return reverse_ ? -1 : gear_; }

    static constexpr float kStandstillSpeed = 0.5f;  // metres per second
    static constexpr float kIdleRpm = 800.0f;
    static constexpr float kRedlineRpm = 6500.0f;

  private:
    void selectDirection(const Pedals& pedals, float forwardSpeed, bool automatic, bool reverseSelected,
                         float dt);
    float tractiveForce(float forwardSpeed, float drivePedal) const;
    void updateRevs(float forwardSpeed, float drivePedal, float dt);

    VehicleTuning tuning_;
    float dragArea_ = 0.7f;  // drag coefficient times frontal area, square metres
    bool reverse_ = false;
    int gear_ = 1;
    float rpm_ = kIdleRpm;
    float reverseHold_ = 0.0f;
    float brakeHeldStill_ = 0.0f;  // seconds the brake alone has been held at a standstill in drive
};

}  // namespace vehicle
