#include "game/autopilot/detail/PedalDriver.h"

#include <algorithm>
#include <cmath>

namespace game::autopilot {
namespace {

constexpr double kStopRequest = 0.05;    // metres per second: a target below this means stop
constexpr double kPedalStopLimit = 0.9;  // below this speed the automatic is stopped by the hand brake
constexpr double kWrongWay = 0.3;        // rolling the other way faster than this: brake first
constexpr float kSelectPedal = 0.5f;     // the pedal held to select a direction with the automatic
constexpr double kFeedForward = 0.1;
constexpr double kProportional = 0.35;
constexpr double kIntegral = 0.15;
constexpr double kIntegralLimit = 2.0;
constexpr double kBrakeGain = 0.3;
constexpr double kBrakeDeadBand = 0.4;

}  // namespace

void PedalDriver::regulate(double wanted, double along, double dt, float& drivePedal, float& brakePedal,
                           bool& handbrake) {
    const double error = wanted - along;
    integral_ = std::clamp(integral_ + error * dt, -kIntegralLimit, kIntegralLimit);
    if (error > -kBrakeDeadBand) {
        const double pedal = kFeedForward + kProportional * error + kIntegral * integral_;
        drivePedal = static_cast<float>(std::clamp(pedal, 0.0, 1.0));
    } else if (along > kPedalStopLimit) {
        brakePedal = static_cast<float>(std::clamp(-kBrakeGain * error, 0.0, 1.0));
    } else {
        handbrake = true;
    }
}

DriverControls PedalDriver::drive(double target, double speed, bool automatic, bool inReverse, double dt) {
    DriverControls c;
    c.reverseGear = reverseGear_;
    if (std::abs(target) < kStopRequest) {
        integral_ = 0.0;
        // Brake with the pedal that brakes (the throttle in the automatic's reverse) while fast, then the
        // hand brake; the manual's brake pedal can stay on to the end.
        const float brake = static_cast<float>(std::clamp(0.3 + 0.2 * std::abs(speed), 0.0, 1.0));
        if (!automatic) {
            c.brake = brake;
            c.handbrake = std::abs(speed) < kPedalStopLimit;
        } else if (std::abs(speed) > kPedalStopLimit) {
            (inReverse ? c.throttle : c.brake) = brake;
        } else {
            c.handbrake = true;
        }
        return c;
    }
    const bool wantReverse = target < 0.0;
    const double along = wantReverse ? -speed : speed;
    if (!automatic) {
        reverseGear_ = c.reverseGear = wantReverse;
        if (along < -kWrongWay) {
            c.brake = 0.6f;
            return c;
        }
        regulate(std::abs(target), along, dt, c.throttle, c.brake, c.handbrake);
        return c;
    }
    if (wantReverse != inReverse) {
        // Brake selects reverse and throttle selects drive at a standstill; either brakes the motion first.
        integral_ = 0.0;
        (wantReverse ? c.brake : c.throttle) = kSelectPedal;
        return c;
    }
    float drivePedal = 0.0f, brakePedal = 0.0f;
    regulate(std::abs(target), along, dt, drivePedal, brakePedal, c.handbrake);
    c.throttle = inReverse ? brakePedal : drivePedal;
    c.brake = inReverse ? drivePedal : brakePedal;
    return c;
}

}  // namespace game::autopilot
