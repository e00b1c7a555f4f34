/*
 * Turns pedal positions and forward speed into the forces along the car for one time step, plus a
 * gear and engine revs. The direction is settled first, because the pedal roles, the sign of the
 * drive force and the rev calculation depend on it. Gear and revs come last and do not feed back
 * into the forces; they only follow the road speed. Direction, hold timer, gear and revs persist
 * between updates, so each car needs its own instance.
 */
#include "vehicle/Drivetrain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace vehicle {
namespace {

using engine::kGravity;

constexpr float kAirDensity = 1.225f;
constexpr float kRollingResistance = 0.015f;
constexpr float kEfficiency = 0.85f;
constexpr float kKneeSpeed = 14.0f;      // metres per second: constant force below, constant power above
constexpr float kTractionUse = 0.8f;     // share of the driven wheels' grip the engine may use
constexpr float kEngineBraking = 0.04f;  // off the pedal: braking force as a share of the weight
constexpr float kHandbrakeGrip = 0.8f;   // hand brake: share of the weight times grip
constexpr float kPedalDeadZone = 0.05f;
constexpr float kLimiterBand = 0.04f;  // share of the top speed over which the force fades out
constexpr float kFinalDrive = 3.9f;
constexpr float kReverseRatio = 3.4f;
constexpr std::array<float, 5> kGearRatios{3.6f, 2.1f, 1.4f, 1.0f, 0.78f};
constexpr float kShiftUpRpm = 5600.0f;
constexpr float kShiftDownRpm = 2200.0f;
constexpr float kPedalRevs = 1800.0f;    // revs the throttle adds while the clutch slips at low speed
constexpr float kRevsFollowRate = 8.0f;  // per second

}  // namespace

Drivetrain::Drivetrain(const VehicleTuning& tuning) : tuning_(tuning) {
    const float top = std::max(tuning_.topSpeedKmh, 10.0f) / 3.6f;
    const float rolling = kRollingResistance * tuning_.massKg * kGravity;
    const float power = tuning_.powerKw * 1000.0f * kEfficiency;
    // Solves for the drag area at which engine power just balances rolling and air resistance at
    // top speed. With 85 kW at the wheels, 50 m/s and 180 N of rolling resistance: 2 * (1700 -
    // 180) / (1.225 * 2500), about 0.99. The floor keeps drag positive when the power is too low
    // for the stated speed.
    dragArea_ = std::max(0.2f, 2.0f * (power / top - rolling) / (kAirDensity * top * top));
}

void Drivetrain::reset() {
    brakeHeldStill_ = 0.0f;
    reverse_ = false;
    gear_ = 1;
    rpm_ = kIdleRpm;
}

void Drivetrain::selectDirection(const Pedals& pedals, float forwardSpeed, bool automatic,
                                 bool reverseSelected, float dt) {
    if (!automatic) {
        reverse_ = reverseSelected;
        return;
    }
    const bool standstill = std::abs(forwardSpeed) < kStandstillSpeed;
    const bool throttle = pedals.throttle > kPedalDeadZone;
    const bool brake = pedals.brake > kPedalDeadZone;
    const bool brakingStill = standstill && !reverse_ && brake && !throttle;
    // The hold must be unbroken: moving, releasing the brake or touching the throttle restarts it
    // from zero.
    brakeHeldStill_ = brakingStill ? brakeHeldStill_ + dt : 0.0f;
    if (brakingStill && brakeHeldStill_ >= reverseHold_) {
        reverse_ = true;
        brakeHeldStill_ = 0.0f;
    } else if (standstill && reverse_ && throttle && !brake) {
        // Leaving reverse needs no hold. The throttle brakes while reversing, so keeping it down
        // first stops the car and then selects forward.
        reverse_ = false;
    }
}

float Drivetrain::tractiveForce(float forwardSpeed, float drivePedal) const {
    const float power = tuning_.powerKw * 1000.0f * kEfficiency;
    const float grip = kTractionUse * tuning_.grip * tuning_.drivenShare() * tuning_.massKg * kGravity;
    // Below the knee speed the force is constant, which also avoids dividing by zero at rest. With
    // 85 kW it is about 6070 N up to 14 m/s and half that at 28 m/s, unless grip caps it lower.
    const float force = std::min(grip, power / std::max(std::abs(forwardSpeed), kKneeSpeed));
    const float top = (reverse_ ? tuning_.reverseTopSpeedKmh : tuning_.topSpeedKmh) / 3.6f;
    const float speedThatWay = reverse_ ? -forwardSpeed : forwardSpeed;
    // With a top speed of 50 m/s the force is full up to 48, half at 49 and zero from 50. Rolling
    // against the selected direction makes the speed negative, so the limiter stays fully open.
    const float limiter = std::clamp((top - speedThatWay) / (kLimiterBand * top), 0.0f, 1.0f);
    return drivePedal * force * limiter;
}

DriveCommand Drivetrain::update(const Pedals& pedals, float forwardSpeed, bool automatic,
                                bool reverseSelected, float dt) {
    selectDirection(pedals, forwardSpeed, automatic, reverseSelected, dt);
    // In automatic reverse the pedals swap roles: the brake pedal drives, the throttle brakes.
    const bool swap = automatic && reverse_;
    const float drivePedal = std::clamp(swap ? pedals.brake : pedals.throttle, 0.0f, 1.0f);
    const float brakePedal = std::clamp(swap ? pedals.throttle : pedals.brake, 0.0f, 1.0f);
    const float weight = tuning_.massKg * kGravity;

    DriveCommand command;
    // The brake pedal wins over the drive pedal: a wheel that is driven does not brake.
    const float force = brakePedal > kPedalDeadZone ? 0.0f : tractiveForce(forwardSpeed, drivePedal);
    command.driveForce = reverse_ ? -force : force;
    command.brakeForce = brakePedal * tuning_.brakeForce;
    if (drivePedal <= kPedalDeadZone) {
        command.brakeForce += kEngineBraking * weight;
    }
    command.handbrakeForce = pedals.handbrake ? kHandbrakeGrip * tuning_.grip * weight : 0.0f;
    const float speed = std::abs(forwardSpeed);
    // A magnitude without direction. The rolling part fades in with speed, so a car at rest gets
    // no resistance that could push it.
    command.resistance = kRollingResistance * weight * std::min(1.0f, speed / kStandstillSpeed) +
                         0.5f * kAirDensity * dragArea_ * speed * speed;
    updateRevs(forwardSpeed, drivePedal, dt);
    return command;
}

void Drivetrain::updateRevs(float forwardSpeed, float drivePedal, float dt) {
    const float wheelRpm = std::abs(forwardSpeed) / (2.0f * 3.14159265f * tuning_.wheelRadius) * 60.0f;
    const auto engineRpm = [&](int gear) {
        const float ratio = reverse_ ? kReverseRatio : kGearRatios[static_cast<std::size_t>(gear - 1)];
        return wheelRpm * ratio * kFinalDrive;
    };
    if (reverse_) {
        gear_ = 1;
    } else {
        // Several gears can change in one update. At 20 m/s on 0.3 m wheels first gear would give
        // about 8940 rpm, second about 5210, so it stops in second. An upshift lands above 3200
        // rpm, so the downshift loop does not undo it.
        while (gear_ < static_cast<int>(kGearRatios.size()) && engineRpm(gear_) > kShiftUpRpm) {
            ++gear_;
        }
        while (gear_ > 1 && engineRpm(gear_) < kShiftDownRpm) {
            --gear_;
        }
    }
    const float slip = gear_ == 1 ? drivePedal * kPedalRevs : 0.0f;
    const float target = std::clamp(std::max(kIdleRpm + slip, engineRpm(gear_)), kIdleRpm, kRedlineRpm);
    // Closes about 13% of the gap per update at 60 updates a second; the cap stops a long step
    // from overshooting the target.
    rpm_ += (target - rpm_) * std::min(1.0f, dt * kRevsFollowRate);
}

}  // namespace vehicle
