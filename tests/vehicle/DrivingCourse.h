#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "support/CourseBuilder.h"
#include "support/EngineFixture.h"
#include "vehicle/VehicleInputs.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace testing_support {

// An engine fixture whose engine simulates on the Bullet world, with the vehicle package's class-wide
// settings and on-screen inputs back at their defaults.
class DrivingFixture : public EngineFixture {
  protected:
    DrivingFixture() {
        engine->setPhysics(std::make_unique<engine::BulletPhysicsWorld>());
        vehicle::VehiclePhysicsSettings::reset();
        vehicle::VehicleInputs::reset();
    }
    ~DrivingFixture() override {
        vehicle::VehiclePhysicsSettings::reset();
        vehicle::VehicleInputs::reset();
    }

    engine::DriveControls& keys() { return engine->input().drive(); }
    engine::BulletPhysicsWorld& world() {
        return static_cast<engine::BulletPhysicsWorld&>(engine->physics());
    }
};

}  // namespace testing_support
