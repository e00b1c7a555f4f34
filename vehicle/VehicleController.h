#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/physics/BulletBodyExtension.h"
#include "vehicle/Drivetrain.h"
#include "vehicle/VehicleTuning.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace engine {
class SceneObject;
}

namespace vehicle {

// The driver's side of one vehicle: inputs in, readouts out. On the Bullet physics world the vehicle is a
// raycast car: four suspension rays carry the body, the engine drives the front, rear or all wheels, and
// the inputs are applied inside each fixed physics step. Without that world (unit tests) the inputs are
// only stored.
//
// While `readsPlayerControls` is on, each step first reads the player's controls into the inputs: the
// engine's DriveControls (keyboard, game controller, scripts, the autopilot) and the on-screen controls
// of VehicleInputs, steering by the source that VehiclePhysicsSettings selects.
//
// At creation it fills in what the vehicle lacks: the preset's tuning, a rigid body with the tuned mass, a
// chassis box collider, the "All Audio Sources" group with a looping engine sound, and a "drivercam".
class VehicleController : public engine::Component, public engine::BulletBodyExtension {
  public:
    enum class Direction { Drive = 1, Reverse = 2 };

    // Inputs, written by the controls (or read from the player's controls each step, see above).
    float throttleInput = 0.0f;  // 0..1
    float brakeInput = 0.0f;     // 0..1
    float steerInput = 0.0f;     // -1 (full left) .. 1 (full right)
    bool handbrakeInput = false;
    bool semiAutomaticGear = false;  // manual transmission: the gear box picks drive or reverse
    Direction direction = Direction::Drive;
    bool readsPlayerControls = true;

    // Tuning (scene data). A non-empty `preset` replaces `tuning` with that preset's at creation.
    std::string preset;
    VehicleTuning tuning;
    // Optional wheel visuals, front left, front right, rear left, rear right: posed after each step.
    std::vector<engine::SceneObject*> wheels;

    // Readouts, written by the physics world.
    float speedMetresPerSecond = 0.0f;  // signed along the vehicle's forward axis
    float engineRpm = 800.0f;
    int gear = 1;                    // -1 reverse, 1.. forward gears
    float steerAngleDegrees = 0.0f;  // the front wheels' mean angle now, positive to the right

    VehicleController();
    ~VehicleController() override;

    // Shown speed in the package's unit.
    float displaySpeed() const;
    void clearInputs() {
        throttleInput = 0.0f;
        brakeInput = 0.0f;
        steerInput = 0.0f;
        handbrakeInput = false;
    }
    // The steering lock allowed at `speed` (metres per second): less as the vehicle goes faster.
    float steerLimitDegrees(float speed) const;
    // The share of the lock a held steering key or button reaches at `speed` (metres per second): all of it
    // at parking speeds, less as the speed grows.
    float heldKeyLockShare(float speed) const;
    // Manual transmission in force (the gear box picks the direction).
    bool manualTransmission() const;

    void onCreate() override;
    void onEnable() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;
    void onDestroy() override;

    // The Bullet vehicle while the body is in a world (for measurements and tests).
    const btRaycastVehicle* raycastVehicle() const { return vehicle_.get(); }

    void attachBody(btDiscreteDynamicsWorld& world, btRigidBody& body) override;
    void detachBody(btDiscreteDynamicsWorld& world) override;
    void beforeStep(float dt) override;
    void afterStep(float dt) override;
    void bodyTeleported() override;

  private:
    void applyPreset();
    void addMissingParts();
    void readPlayerControls(float dt);
    void applySteering(float speed, float dt);
    void applyForces(const DriveCommand& command, float dt);
    void keepActionInWorld(bool dynamic);
    float forwardSpeed() const;
    void poseWheelVisuals();
    void followRevsWithEngineSound();

    Drivetrain drivetrain_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool actionInWorld_ = false;
    float steerAngle_ = 0.0f;  // radians, the bicycle-model angle
};

}  // namespace vehicle
