/*
 * Runs one vehicle on Bullet's raycast car, from the player's controls to wheel forces, readouts,
 * wheel visuals and engine sound. Creation settles the tuning before the parts and the drivetrain
 * that are built from it, and attaching a body then builds the Bullet vehicle. Before each physics
 * step the inputs go through the drivetrain, whose command becomes engine, brake and drag forces;
 * after the step the speed, revs and wheel poses are read back. The speed read back then narrows
 * the steering of held keys in the next step. The sound follows once per frame from the last revs.
 */
#include "vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "vehicle/VehicleInputs.h"
#include "vehicle/VehiclePhysicsSettings.h"
#include "vehicle/WheelRaycaster.h"

namespace vehicle {
namespace {

using engine::kGravity;
constexpr float kPi = 3.14159265f;
// Suspension: stiffness per kilogram of the body (about 1.5 Hz), dampers as shares of critical damping.
constexpr float kSuspensionStiffness = 22.0f;
constexpr float kSuspensionRestLength = 0.30f;
constexpr float kSuspensionTravelCm = 25.0f;
constexpr float kCompressionDamping = 0.5f;
constexpr float kRelaxationDamping = 0.8f;
constexpr float kRollInfluence = 0.1f;
constexpr float kFrictionPerGrip = 1.2f;
constexpr float kTrackShare = 0.85f;       // track width as a share of the body width
constexpr float kGroundClearance = 0.28f;  // the chassis box starts this high above the ground
// Steering: held keys and buttons ramp the input (a quarter second to full lock), released it returns
// twice as fast; their lock narrows with speed so that full lock asks no more than a gentle sideways
// acceleration; tilt is smoothed. The wheels turn at a limited rate.
constexpr float kSteerPressRate = 4.0f;  // input units per second
constexpr float kSteerReturnRate = 8.0f;
constexpr float kKeyLateralAcceleration = 3.5f;  // metres per second squared at full lock of a held key
constexpr float kTiltSmoothingSeconds = 0.1f;
constexpr float kDigitalReverseHold = 0.4f;  // seconds a held brake key stands still before reverse
constexpr float kSteerWheelRate = 4.0f;      // radians per second
constexpr float kSteerHalfSpeed = 15.0f;     // metres per second at which the lock is halved
constexpr float kSteerMinShare = 0.3f;       // the lock never drops below this share
constexpr float kTiltGain = 4.0f;            // accelerometer g times sensitivity times this gives the input
// Engine sound pitch from idle to redline.
constexpr float kIdlePitch = 0.8f;
constexpr float kRedlinePitch = 2.0f;

constexpr const char* kAudioGroupName = "All Audio Sources";
constexpr const char* kDriverCameraName = "drivercam";

// These values serve as Bullet's wheel indices and as indices into `wheels`, so the order in which
// attachBody adds the wheels must match.
enum Wheel { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };

float rampToward(float current, float target, float dt) {
    const bool returning = target == 0.0f || (current != 0.0f && (current > 0.0f) != (target > 0.0f));
    const float step = (returning ? kSteerReturnRate : kSteerPressRate) * dt;
    // Landing exactly on the target keeps the input from swinging around it by a step each time.
    if (std::abs(target - current) <= step) {
        return target;
    }
    return current + (target > current ? step : -step);
}

float pressed(bool held) {
    return held ? 1.0f : 0.0f;
}

// Any setting other than All and Front drives the rear wheels: both sides of the comparison are
// then false for a rear wheel.
bool drives(DriveWheels drive, int wheel) {
    const bool front = wheel == FrontLeft || wheel == FrontRight;
    return drive == DriveWheels::All || (drive == DriveWheels::Front) == front;
}

}  // namespace

// The constructor and destructor are defined here because the header only forward-declares the
// Bullet types that its unique_ptr members must be able to delete.
VehicleController::VehicleController() = default;

VehicleController::~VehicleController() = default;

// The sign is dropped, so reversing shows a positive speed: 27.8 m/s reads as about 100 km/h or 62
// mph.
float VehicleController::displaySpeed() const {
    const float kmh = std::abs(speedMetresPerSecond) * 3.6f;
    return VehiclePhysicsSettings::speedUnit == SpeedUnit::MilesPerHour ? kmh / 1.609344f : kmh;
}

// The share is 1 at rest, 0.5 at 15 m/s and reaches its floor of 0.3 at 35 m/s. The sign of the
// speed does not matter.
float VehicleController::steerLimitDegrees(float speed) const {
    const float share = std::max(kSteerMinShare, 1.0f / (1.0f + std::abs(speed) / kSteerHalfSpeed));
    return tuning.maxSteerDegrees * share;
}

// Either the vehicle's own flag or the package-wide setting is enough to make it manual.
bool VehicleController::manualTransmission() const {
    return semiAutomaticGear || !VehiclePhysicsSettings::automaticGearShifting;
}

// --- Set-up ----------------------------------------------------------------------------------------------

void VehicleController::onCreate() {
    // The preset comes first because the mass, chassis box and camera position are taken from the
    // tuning. The drivetrain keeps its own copy, so later changes to `tuning` do not reach it,
    // while steering and wheel forces read the field on each step.
    applyPreset();
    addMissingParts();
    drivetrain_ = Drivetrain(tuning);
}

void VehicleController::applyPreset() {
    if (preset.empty()) {
        return;
    }
    if (const VehicleTuning* t = VehicleTuning::findPreset(preset)) {
        tuning = *t;
    } else {
        warnAboutData("VehicleController: unknown preset \"" + preset + "\", keeping the tuning fields");
    }
}

void VehicleController::addMissingParts() {
    engine::SceneObject& self = object();
    auto* rigidbody = self.getComponent<engine::Rigidbody>();
    if (!rigidbody) {
        rigidbody = &self.addComponent<engine::Rigidbody>();
    }
    // The tuned mass also overwrites that of a rigid body the scene already had.
    rigidbody->mass = tuning.massKg;
    const auto* box = self.getComponentInChildren<engine::BoxCollider>();
    if (!box || box->isTrigger) {
        // A trigger box does not count as a chassis. For a height of 1.4 m the new box is 1.12 m
        // tall with its centre at 0.84 m, so it spans 0.28 m to 1.4 m and leaves the space below
        // to the wheels.
        auto& chassis = self.addComponent<engine::BoxCollider>();
        const float bodyHeight = std::max(0.3f, tuning.height - kGroundClearance);
        chassis.size = {tuning.width, bodyHeight, tuning.length};
        chassis.center = {0.0f, kGroundClearance + 0.5f * bodyHeight, 0.0f};
    }
    if (!self.findChild(kAudioGroupName)) {
        auto& group = self.addChild(kAudioGroupName);
        auto& engineSound = group.addChild("Engine Sound").addComponent<engine::AudioSource>();
        engineSound.clipName = "engine";
        engineSound.loop = true;
        engineSound.playOnAwake = true;
    }
    if (!self.findChild(kDriverCameraName)) {
        auto& cam = self.addChild(kDriverCameraName);
        cam.setActive(false);
        cam.setLocalPosition(tuning.driverCameraPosition());
        cam.addComponent<engine::Camera>().depth = 1.0f;
    }
}

// The on-screen controls are shared by all vehicles, so enabling one clears them for the others
// too.
void VehicleController::onEnable() {
    // A vehicle taking the road starts in drive with nothing held over from another.
    VehicleInputs::releaseAll();
    VehicleInputs::reverseSelected = false;
    drivetrain_.reset();
}

void VehicleController::onDestroy() {
    if (world_) {
        detachBody(*world_);
    }
}

// --- Bullet ----------------------------------------------------------------------------------------------

void VehicleController::attachBody(btDiscreteDynamicsWorld& world, btRigidBody& body) {
    // The old Bullet vehicle points at the old body, so it goes before a new one is built.
    if (world_) {
        detachBody(*world_);
    }
    world_ = &world;
    body_ = &body;
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = kSuspensionStiffness;
    // Bullet scales stiffness and damping by the body's mass. Four springs of stiffness k give 4k
    // per kilogram, whose critical damping is 2 * sqrt(4k), or sqrt(k) for each wheel. With k = 22
    // that is 4.69, so compression gets about 2.35 and relaxation 3.75.
    t.m_suspensionCompression = kCompressionDamping * std::sqrt(kSuspensionStiffness);
    t.m_suspensionDamping = kRelaxationDamping * std::sqrt(kSuspensionStiffness);
    t.m_maxSuspensionTravelCm = kSuspensionTravelCm;
    t.m_frictionSlip = kFrictionPerGrip * tuning.grip;
    // The limit holds for each wheel: one wheel may push with 1.5 times the weight of the body,
    // six times its even share at rest.
    t.m_maxSuspensionForce = 1.5f * tuning.massKg * kGravity;
    // The vehicle keeps a plain pointer to the raycaster, so the raycaster is created first and
    // must outlive it.
    raycaster_ = std::make_unique<WheelRaycaster>(world);
    vehicle_ = std::make_unique<btRaycastVehicle>(t, &body, raycaster_.get());
    // Axis indices for right, up and forward: x, y and z. forwardSpeed relies on the same forward
    // axis.
    vehicle_->setCoordinateSystem(0, 1, 2);

    // The body's origin sits on the ground midway between the axles; at rest the springs carry the weight.
    const float sag = kGravity / (4.0f * kSuspensionStiffness);
    // At rest the wheel centre hangs the rest length less the sag below its mount. With gravity at
    // 9.81 the sag is 0.11 m, so a wheel of radius 0.3 m is mounted 0.49 m above the body's
    // origin.
    const float mount = tuning.wheelRadius + kSuspensionRestLength - sag;
    const float halfTrack = 0.5f * kTrackShare * tuning.width;
    const float halfBase = 0.5f * tuning.wheelbase;
    const std::array<btVector3, 4> mounts{
        btVector3(-halfTrack, mount, halfBase), btVector3(halfTrack, mount, halfBase),
        btVector3(-halfTrack, mount, -halfBase), btVector3(halfTrack, mount, -halfBase)};
    for (int i = 0; i < 4; ++i) {
        // The suspension ray points down and the axle along negative x; the last argument marks
        // the steered front wheels.
        btWheelInfo& wheel = vehicle_->addWheel(mounts[static_cast<std::size_t>(i)], btVector3(0, -1, 0),
                                                btVector3(-1, 0, 0), kSuspensionRestLength,
                                                tuning.wheelRadius, t, i == FrontLeft || i == FrontRight);
        wheel.m_rollInfluence = kRollInfluence;
    }
    // The new vehicle has not been added yet, and a stale true here would make the next call
    // return without adding it.
    actionInWorld_ = false;
    keepActionInWorld(!body.isKinematicObject());
}

void VehicleController::detachBody(btDiscreteDynamicsWorld& world) {
    // The world holds a plain pointer to the action, so it is removed while `world_` and
    // `vehicle_` are still set, before the vehicle is destroyed.
    keepActionInWorld(false);
    (void)world;
    vehicle_.reset();
    raycaster_.reset();
    world_ = nullptr;
    body_ = nullptr;
}

// Does nothing when the state already matches, so it can be called on each step; adding the action
// twice would update the vehicle twice per step.
void VehicleController::keepActionInWorld(bool inWorld) {
    // A frozen (kinematic) body takes no wheel forces: the vehicle leaves the world's actions meanwhile.
    if (!world_ || !vehicle_ || inWorld == actionInWorld_) {
        return;
    }
    if (inWorld) {
        world_->addAction(vehicle_.get());
    } else {
        world_->removeAction(vehicle_.get());
    }
    actionInWorld_ = inWorld;
}

// Clears what the wheels carry over from the old place: spring compression and the spin of the
// last step. The steering angle stays.
void VehicleController::bodyTeleported() {
    if (!vehicle_) {
        return;
    }
    vehicle_->resetSuspension();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        vehicle_->getWheelInfo(i).m_deltaRotation = 0.0f;
    }
    drivetrain_.reset();
}

// The third basis column is the body's z axis in world space, so sideways sliding adds nothing and
// reversing gives a negative speed.
float VehicleController::forwardSpeed() const {
    const btVector3 forward = body_->getWorldTransform().getBasis().getColumn(2);
    return body_->getLinearVelocity().dot(forward);
}

// --- Each step -------------------------------------------------------------------------------------------

void VehicleController::beforeStep(float dt) {
    if (!vehicle_) {
        return;
    }
    const bool dynamic = !body_->isKinematicObject();
    keepActionInWorld(dynamic);
    // The controls are read for a frozen body too, so the inputs stay current until it moves
    // again.
    if (readsPlayerControls) {
        readPlayerControls(dt);
    }
    if (!dynamic) {
        return;
    }
    const float speed = forwardSpeed();
    const bool automatic = !manualTransmission();
    const Pedals pedals{throttleInput, brakeInput, handbrakeInput};
    const DriveCommand command =
        drivetrain_.update(pedals, speed, automatic, direction == Direction::Reverse, dt);
    // With the automatic the drivetrain decides the direction and it is copied back here; with a
    // manual gear box it is purely an input.
    if (automatic) {
        direction = drivetrain_.reversing() ? Direction::Reverse : Direction::Drive;
    }
    applySteering(speed, dt);
    applyForces(command, dt);
}

void VehicleController::readPlayerControls(float dt) {
    const engine::Input& input = engine().input();
    const engine::DriveControls& keys = input.drive();
    // The strongest source wins, so a held key gives full throttle even with the pedal half
    // pressed.
    throttleInput = std::max({pressed(keys.throttle), std::clamp(keys.throttleAxis, 0.0f, 1.0f),
                              pressed(VehicleInputs::throttleHeld)});
    brakeInput = std::max(
        {pressed(keys.brake), std::clamp(keys.brakeAxis, 0.0f, 1.0f), pressed(VehicleInputs::brakeHeld)});
    handbrakeInput = keys.handbrake || VehicleInputs::handbrakeHeld;
    if (manualTransmission()) {
        direction = VehicleInputs::reverseSelected ? Direction::Reverse : Direction::Drive;
    }
    // A held brake key or button (not an analog pedal) stands still a moment before it selects reverse.
    const bool analogBrake = keys.brakeAxis > 0.0f;
    drivetrain_.setReverseHoldSeconds(analogBrake ? 0.0f : kDigitalReverseHold);
    // Steering: an analog axis or held keys first, then the source the settings select.
    const float keyLock = heldKeyLockShare(std::abs(speedMetresPerSecond));
    // An axis at exactly zero leaves the steering to the sources below.
    if (keys.steerAxis != 0.0f) {
        steerInput = std::clamp(keys.steerAxis, -1.0f, 1.0f);
    } else if (keys.left || keys.right) {
        // Left and right held together cancel out to a target of zero, so the input returns at the
        // faster rate.
        steerInput = rampToward(steerInput, keyLock * (pressed(keys.right) - pressed(keys.left)), dt);
    } else if (VehiclePhysicsSettings::steerWithWheel) {
        steerInput = std::clamp(VehicleInputs::wheelValue, -1.0f, 1.0f);
    } else if (VehiclePhysicsSettings::steerWithAccelerometer) {
        // At a sensitivity of 1, a reading 0.25 g away from the centre already gives full lock.
        const float tilt = (input.acceleration().x - VehiclePhysicsSettings::tiltCentre) *
                           VehiclePhysicsSettings::tiltSensitivity * kTiltGain;
        // The exponential makes the smoothing take the same time at any step length; a step of
        // 0.02 s closes about 18 percent of the gap.
        const float follow = 1.0f - std::exp(-dt / kTiltSmoothingSeconds);
        steerInput += (std::clamp(tilt, -1.0f, 1.0f) - steerInput) * follow;
    } else {
        const float target = pressed(VehicleInputs::rightHeld) - pressed(VehicleInputs::leftHeld);
        steerInput = rampToward(steerInput, keyLock * target, dt);
    }
}

float VehicleController::heldKeyLockShare(float speed) const {
    const float limit = steerLimitDegrees(speed) * kPi / 180.0f;
    // Keeps both divisions below away from zero.
    if (speed < 0.1f || limit <= 0.0f) {
        return 1.0f;
    }
    const float gentle = std::atan(tuning.wheelbase * kKeyLateralAcceleration / (speed * speed));
    return std::min(1.0f, gentle / limit);
}

void VehicleController::applySteering(float speed, float dt) {
    const float limit = steerLimitDegrees(speed) * kPi / 180.0f;
    const float target = std::clamp(steerInput, -1.0f, 1.0f) * limit;
    // At a step of 0.02 s the wheels turn at most 0.08 rad, about 4.6 degrees, however fast the
    // input jumps.
    const float step = kSteerWheelRate * dt;
    steerAngle_ =
        std::abs(target - steerAngle_) <= step ? target : steerAngle_ + (target > steerAngle_ ? step : -step);
    // Ackermann: the inner wheel turns more, so both roll round the same centre.
    float left = steerAngle_;
    float right = steerAngle_;
    // Near straight ahead the turning radius grows without bound, so both wheels simply keep the
    // common angle.
    if (std::abs(steerAngle_) > 1e-4f) {
        const float radius = tuning.wheelbase / std::tan(std::abs(steerAngle_));
        const float halfTrack = 0.5f * kTrackShare * tuning.width;
        // The floor of 0.1 m keeps the inner angle valid when the turning centre comes close to
        // the wheel or inside the track. With a 2.6 m wheelbase, a 1.8 m body and 0.3 rad, the
        // radius is 8.4 m, the inner angle 0.328 and the outer 0.276.
        const float inner = std::atan(tuning.wheelbase / std::max(radius - halfTrack, 0.1f));
        const float outer = std::atan(tuning.wheelbase / (radius + halfTrack));
        const float sign = steerAngle_ > 0.0f ? 1.0f : -1.0f;
        // A positive angle turns right, which makes the right wheel the inner one.
        left = sign * (steerAngle_ > 0.0f ? outer : inner);
        right = sign * (steerAngle_ > 0.0f ? inner : outer);
    }
    vehicle_->setSteeringValue(left, FrontLeft);
    vehicle_->setSteeringValue(right, FrontRight);
    steerAngleDegrees = steerAngle_ * 180.0f / kPi;
}

void VehicleController::applyForces(const DriveCommand& command, float dt) {
    int driven = 0;
    for (int i = 0; i < 4; ++i) {
        driven += drives(tuning.driveWheels, i) ? 1 : 0;
    }
    for (int i = 0; i < 4; ++i) {
        const bool rear = i == RearLeft || i == RearRight;
        const float engineForce =
            drives(tuning.driveWheels, i) ? command.driveForce / static_cast<float>(driven) : 0.0f;
        // Bullet's brake is the largest impulse per step that stops the wheel's rolling.
        const float brake = 0.25f * command.brakeForce + (rear ? 0.5f * command.handbrakeForce : 0.0f);
        // Bullet keeps the last engine force of a wheel, so undriven wheels are set to zero
        // explicitly.
        vehicle_->applyEngineForce(engineForce, i);
        // With 8000 N of braking, 4000 N of handbrake and a step of 0.02 s, a front wheel gets 40
        // newton seconds and a rear wheel 80.
        vehicle_->setBrake(brake * dt, i);
    }
    const btVector3 velocity = body_->getLinearVelocity();
    const btScalar speed = velocity.length();
    // Drag acts against the whole velocity, sideways sliding included. Near standstill there is no
    // direction to divide out, so none is applied.
    if (speed > 0.01f && command.resistance > 0.0f) {
        body_->applyCentralForce(-velocity / speed * command.resistance);
    }
}

void VehicleController::afterStep(float) {
    if (!vehicle_) {
        return;
    }
    const bool dynamic = !body_->isKinematicObject();
    // A frozen body reports no speed, while revs and gear keep their last values because the
    // drivetrain is not updated meanwhile.
    speedMetresPerSecond = dynamic ? forwardSpeed() : 0.0f;
    engineRpm = drivetrain_.rpm();
    gear = drivetrain_.gear();
    poseWheelVisuals();
}

void VehicleController::poseWheelVisuals() {
    // Visuals are posed only for a full set of four; a null entry skips just that wheel.
    if (wheels.size() != 4) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* visual = wheels[static_cast<std::size_t>(i)];
        if (!visual) {
            continue;
        }
        // Passing false uses the simulated body transform instead of the interpolated one.
        vehicle_->updateWheelTransform(i, false);
        const btTransform& t = vehicle_->getWheelTransformWS(i);
        const btQuaternion q = t.getRotation();
        visual->setPosition({t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()});
        // The glm constructor takes w first, unlike Bullet's order.
        visual->setRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
    }
}

// --- Each frame ------------------------------------------------------------------------------------------

void VehicleController::onUpdate() {
    followRevsWithEngineSound();
}

void VehicleController::followRevsWithEngineSound() {
    engine::SceneObject* group = object().findChild(kAudioGroupName);
    if (!group || !group->activeInHierarchy()) {
        return;
    }
    // Halfway between idle and redline, at 3650 rpm, this gives 0.5 and a pitch of 1.4.
    const float revs = std::clamp(
        (engineRpm - Drivetrain::kIdleRpm) / (Drivetrain::kRedlineRpm - Drivetrain::kIdleRpm), 0.0f, 1.0f);
    const float pitch = kIdlePitch + revs * (kRedlinePitch - kIdlePitch);
    // The looping sources are the engine's; one-shots (horn, crash) keep their own pitch.
    group->forEachInSubtree([pitch](engine::SceneObject& o) {
        for (const auto& c : o.components()) {
            if (auto* source = dynamic_cast<engine::AudioSource*>(c.get()); source && source->loop) {
                source->pitch = pitch;
            }
        }
    });
}

}  // namespace vehicle
