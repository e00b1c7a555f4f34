/*
 * Drives a car on flat ground in the Bullet world and checks its motion, steering, gears, sound
 * and setup against the controller's readouts and tuning. Input comes from keys(), from the
 * device's tilt, or from the class-wide VehicleInputs and VehiclePhysicsSettings; the tests then
 * run frames and read the results. A scene has to be loaded first, by course() or load(), since
 * the helpers go through the car pointer set there. Keys stay as set until changed, so a test with
 * several phases releases the earlier key itself. The car starts at the origin facing +Z, with +X
 * to its right.
 */
#include "vehicle/VehicleController.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "vehicle/DrivingCourse.h"
#include "vehicle/VehicleInputButton.h"

using namespace testing_support;
using Direction = vehicle::VehicleController::Direction;

class Driving : public DrivingFixture {
  protected:
    // Each call loads a new scene and replaces `car`, so pointers and references taken from the
    // earlier car must not be used after it.
    void course(const std::string& preset = "hatchback") {
        load([&](engine::Scene& s) {
            addGround(s);
            car = &addCar(s, preset);
        });
        frames(30);  // settle on the springs
    }
    vehicle::VehicleController& controller() { return *car->getComponent<vehicle::VehicleController>(); }
    // Zero is +Z and positive angles turn towards +X, which is to the right. The value wraps at
    // 180 degrees, so it only suits tests that turn less than half a circle.
    float headingDegrees() const { return glm::degrees(std::atan2(car->forward().x, car->forward().z)); }
    // Holds the throttle until the car does `speed` metres per second (or gives up after 20 s).
    void speedUpTo(float speed) {
        keys().throttle = true;
        // 1200 frames at 60 a second make the 20 s limit. Reaching it is not reported as a
        // failure; the caller just goes on with a slower car.
        for (int i = 0; i < 1200 && controller().speedMetresPerSecond < speed; ++i) {
            frames(1);
        }
        keys().throttle = false;
    }

    engine::SceneObject* car = nullptr;
};

TEST_F(Driving, TheThrottleDrivesForwardAndTheReadoutsFollow) {
    course();
    EXPECT_NEAR(car->position().y, 0.0f, 0.02f);  // the springs carry the body at its ride height
    keys().throttle = true;
    seconds(3.0f);
    EXPECT_GT(car->position().z, 8.0f);
    EXPECT_NEAR(car->position().x, 0.0f, 0.05f);
    const float speed = controller().speedMetresPerSecond;
    EXPECT_GT(speed, 6.0f);
    EXPECT_GT(controller().engineRpm, vehicle::Drivetrain::kIdleRpm + 500.0f);
    EXPECT_GE(controller().gear, 1);
    EXPECT_NEAR(controller().displaySpeed(), speed * 3.6f, 1e-3f);
    // The unit changes only the displayed figure: 10 m/s shows as 36 km/h or about 22.4 mph. The
    // setting is class-wide, and the fixture resets it for the next test.
    vehicle::VehiclePhysicsSettings::speedUnit = vehicle::SpeedUnit::MilesPerHour;
    EXPECT_NEAR(controller().displaySpeed(), speed * 3.6f / 1.609344f, 1e-3f);
}

TEST_F(Driving, BrakingFromFiftyStopsInAboutTheDistanceTheTuningGives) {
    course();
    speedUpTo(50.0f / 3.6f);
    const float from = car->position().z, v = controller().speedMetresPerSecond;
    keys().brake = true;
    // The loop ends just above standstill, because a brake still held there would select reverse
    // and the car would start to back away.
    for (int i = 0; i < 600 && controller().speedMetresPerSecond > 0.3f; ++i) {
        frames(1);
    }
    // Stopping distance at constant deceleration is v squared over 2a. From 13.9 m/s at 6.4 m/s²
    // that gives about 15 m.
    const float expected = v * v / (2.0f * controller().tuning.brakeDeceleration());
    EXPECT_NEAR(car->position().z - from, expected, 0.2f * expected);
    EXPECT_LT(car->position().z - from, 17.0f);  // a small car stops from 50 km/h in about 15 m
}

TEST_F(Driving, SteeringRightTurnsRightAndLeftTurnsLeft) {
    for (float steer : {1.0f, -1.0f}) {
        // Loading the course again for each side puts the car back at the origin with heading 0,
        // so the second turn is not measured from the end of the first.
        course();
        keys().steerAxis = steer;
        keys().throttleAxis = 0.3f;
        seconds(2.0f);
        // Multiplying by `steer` lets one bound serve both sides: a heading of -40 with steer -1
        // counts as 40.
        EXPECT_GT(headingDegrees() * steer, 30.0f) << "steer " << steer;
        EXPECT_GT(car->position().x * steer, 1.0f) << "steer " << steer;
    }
}

TEST_F(Driving, AtWalkingPaceFullLockDrivesTheCircleTheWheelbaseAndLockGive) {
    course();
    keys().steerAxis = 1.0f;
    keys().throttleAxis = 0.12f;
    seconds(3.0f);
    // The circle through three points of the body centre's path, a quarter turn or so apart.
    std::vector<glm::vec2> p;
    for (int i = 0; i < 3; ++i) {
        p.push_back({car->position().x, car->position().z});
        frames(90);
    }
    const glm::vec2 ab = p[1] - p[0], ac = p[2] - p[0];
    // This is twice the cross product of the two chords. It comes to zero when the three points
    // lie on one line, so the car has to be turning for the centre to exist.
    const float d = 2.0f * (ab.x * ac.y - ab.y * ac.x);
    // The circumcentre is found relative to p[0] and then shifted back. With ab = (2, 0) and ac =
    // (0, 2), d is 8 and the offset is (1, 1), equally far from all three points.
    const glm::vec2 centre = p[0] + glm::vec2(ac.y * glm::dot(ab, ab) - ab.y * glm::dot(ac, ac),
                                              ab.x * glm::dot(ac, ac) - ac.x * glm::dot(ab, ab)) /
                                        d;
    const float radius = glm::length(p[0] - centre);
    const auto& c = controller();
    const float lock = glm::radians(c.steerLimitDegrees(c.speedMetresPerSecond));
    const float rearAxle = c.tuning.wheelbase / std::tan(lock);
    // The rear axle runs on a circle of radius wheelbase / tan(lock), and the body centre sits
    // half a wheelbase ahead of it, hence the hypotenuse. A 2.5 m wheelbase at 35 degrees gives
    // 3.57 m for the axle and 3.78 m for the centre.
    EXPECT_NEAR(radius, std::hypot(rearAxle, 0.5f * c.tuning.wheelbase), 0.1f * rearAxle);
}

TEST_F(Driving, TheSteeringLockShrinksWithSpeed) {
    course();
    // Held by reference, so the later checks read the live speed and steering rather than a copy
    // taken at standstill.
    const auto& c = controller();
    EXPECT_FLOAT_EQ(c.steerLimitDegrees(0.0f), c.tuning.maxSteerDegrees);
    EXPECT_LT(c.steerLimitDegrees(20.0f), 0.5f * c.tuning.maxSteerDegrees);
    EXPECT_LT(c.steerLimitDegrees(40.0f), c.steerLimitDegrees(20.0f));
    speedUpTo(20.0f);
    keys().steerAxis = 1.0f;
    frames(20);
    EXPECT_LT(c.steerAngleDegrees, 0.6f * c.tuning.maxSteerDegrees);
}

TEST_F(Driving, WithTheAutomaticHoldingTheBrakeAtAStandstillReversesAndTheThrottleDrivesAgain) {
    course();
    // The brake stays down through the change of direction: once reverse is selected, the same key
    // drives the car backwards.
    keys().brake = true;
    seconds(2.0f);
    EXPECT_EQ(controller().direction, Direction::Reverse);
    EXPECT_EQ(controller().gear, -1);
    EXPECT_LT(car->position().z, -1.0f);
    EXPECT_LT(controller().speedMetresPerSecond, -1.0f);
    keys().brake = false;
    keys().throttle = true;  // brakes the reversing car, then drives forward from the standstill
    seconds(3.0f);
    EXPECT_EQ(controller().direction, Direction::Drive);
    EXPECT_GT(controller().speedMetresPerSecond, 1.0f);
}

// The twitch a new player meets: a short press of a steering key at town speed. It turns the car, but gently
// enough that the car is still within half a road's width of its line when the key has been let go.
TEST_F(Driving, AShortSteeringKeyPressAtThirtyTurnsGentlyAndTheWheelsComeBackFasterThanTheyWent) {
    course();
    speedUpTo(30.0f / 3.6f);
    // A light throttle during the press keeps the car from merely coasting, as speedUpTo() has let
    // go of the key.
    keys().throttleAxis = 0.25f;
    const float x0 = car->position().x;
    const auto& c = controller();
    keys().left = true;
    int toFull = -1;
    for (int frame = 0; frame < 27; ++frame) {  // 0.45 s
        frames(1);
        // Left is negative, hence the sign change. The share of the lock a held key may reach
        // depends on speed, so it is read again in every frame. If it is never reached, toFull
        // stays -1 and the check below fails.
        if (toFull < 0 && -c.steerInput >= c.heldKeyLockShare(c.speedMetresPerSecond) - 1e-3f) {
            toFull = frame + 1;
        }
    }
    keys().left = false;
    int toCentre = 0;
    // The steering has to land on exactly zero. If it only came close, the count would run to 60
    // and fail the comparison, since toFull is at most 27.
    for (; toCentre < 60 && c.steerInput != 0.0f; ++toCentre) {
        frames(1);
    }
    seconds(0.5f);  // a player's time to see it and steer back
    EXPECT_GT(toFull, 0);
    EXPECT_LT(toCentre, toFull) << "back to centre faster";
    EXPECT_LT(std::abs(car->position().x - x0), 1.75f) << "within half a 7 m road of its line";
    EXPECT_LT(std::abs(headingDegrees()), 12.0f);
    EXPECT_LT(c.heldKeyLockShare(8.3f), 0.5f);
    EXPECT_FLOAT_EQ(c.heldKeyLockShare(1.0f), 1.0f) << "full lock at parking speed";
}

TEST_F(Driving, ABrakeKeyHeldAtAStandstillSelectsReverseOnlyAfterAShortHoldAndAThrottleTapThenMovesTheCar) {
    course();
    speedUpTo(3.0f);
    keys().brake = true;
    int stillFrames = 0;
    for (int i = 0; i < 600 && controller().direction == Direction::Drive; ++i) {
        frames(1);
        // The comparison adds 1 for each frame below the standstill speed while the car is still
        // in Drive. 0.4 s is 24 frames, and the tolerance allows 3 more or fewer.
        stillFrames += std::abs(controller().speedMetresPerSecond) < vehicle::Drivetrain::kStandstillSpeed;
    }
    EXPECT_EQ(controller().direction, Direction::Reverse);
    EXPECT_NEAR(stillFrames / 60.0f, 0.4f, 0.05f) << "held still about 0.4 s before reverse";
    keys().brake = false;
    // Without any input the reversing car can slow down first, so that z0 is taken before the tap
    // and not while the brake key is driving it.
    seconds(1.0f);
    const float z0 = car->position().z;
    keys().throttle = true;  // a tap
    frames(9);
    keys().throttle = false;
    seconds(1.5f);
    EXPECT_GT(std::abs(car->position().z - z0), 0.1f) << "the tap moved the car";
}

TEST_F(Driving, WithTheManualTheGearBoxPicksTheDirectionAndTheBrakeOnlyBrakes) {
    course();
    // With automatic shifting off, a held brake no longer leads to reverse; the direction comes
    // from reverseSelected alone, and the throttle drives either way.
    vehicle::VehiclePhysicsSettings::automaticGearShifting = false;
    keys().brake = true;
    seconds(1.0f);
    EXPECT_EQ(controller().direction, Direction::Drive);
    EXPECT_NEAR(car->position().z, 0.0f, 0.05f);
    keys().brake = false;
    vehicle::VehicleInputs::reverseSelected = true;
    keys().throttle = true;
    seconds(2.0f);
    EXPECT_EQ(controller().direction, Direction::Reverse);
    EXPECT_LT(car->position().z, -1.0f);
}

TEST_F(Driving, ItHoldsStillWhileKinematicAndForTheSecondAfterAReset) {
    course();
    speedUpTo(8.0f);
    // The reset as the level does it: frozen, inputs cleared, put on the restart point, released 1 s later.
    auto* body = car->getComponent<engine::Rigidbody>();
    body->setKinematic(true);
    controller().clearInputs();
    const glm::vec3 restart(5.0f, 0.0f, 2.0f);
    car->setPosition(restart);
    car->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    body->markTeleported();
    keys().throttle = true;  // the player presses on regardless
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Equality is exact because a frozen body must not drift at all, even with the throttle
        // held. The assertion ends the test at the first frame that moves.
        ASSERT_EQ(car->position(), restart) << "frame " << i;
    }
    body->setKinematic(false);
    seconds(1.0f);
    EXPECT_GT(car->position().x, restart.x + 1.0f);  // it drives on from the restart point, facing +X
    EXPECT_NEAR(car->position().z, restart.z, 0.05f);
}

namespace {

// A fixed sequence of inputs by fixed step, so that any frame rate feeds the same input to the same step.
void applyScheduledInputs(engine::DriveControls& keys, long step) {
    // Clearing everything first means a step's input depends only on its number, not on what an
    // earlier step left behind. The changes fall on steps 60, 90, 150 and 210, which are all even,
    // so a run with two steps per frame meets them at the start of a frame. A change at step 61
    // would reach that run one step late.
    keys = {};
    keys.throttleAxis = step < 90 ? 1.0f : 0.4f;
    keys.steerAxis = step < 60 ? 0.0f : (step < 150 ? 0.6f : -0.8f);
    keys.brakeAxis = step >= 210 ? 0.7f : 0.0f;
}

}  // namespace

TEST_F(Driving, TheSameInputsGiveTheSameTrajectoryInEveryAttemptAndAtAnyFrameRate) {
    const auto run = [this](int stepsPerFrame) {
        // Cleared before course(), because the schedule ends with brake and steering applied, and
        // these would otherwise act on the new car while it settles.
        keys() = {};
        course();
        for (long step = 0; step < 240; step += stepsPerFrame) {
            applyScheduledInputs(keys(), step);
            // The second argument is the frame length in seconds: two steps per frame make frames
            // of 1/30 s and half as many of them.
            frames(1, stepsPerFrame / 60.0f);
        }
        return std::make_pair(car->position(), car->rotation());
    };
    const auto first = run(1);
    const auto again = run(1);
    const auto halfRate = run(2);
    // Guards the equalities below, which a car that never moved would also pass.
    EXPECT_GT(glm::length(first.first), 10.0f);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    // Compared exactly, not within a tolerance: the frame rate may change how steps are grouped,
    // but not their results.
    EXPECT_EQ(first.first, halfRate.first);
    EXPECT_EQ(first.second, halfRate.second);
}

// One choice of steering source, with values for all the sources at once, so that a controller
// reading the wrong one gives a visibly different result.
struct SteeringCase {
    const char* name;
    bool wheel;
    bool tilt;
    float wheelValue;
    float tiltX;
    bool rightButton;
    float expectedAfterQuarterSecond;
};

class SteeringSources : public Driving, public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(SteeringSources, TheSettingsPickWhereTheSteeringComesFrom) {
    const SteeringCase& c = GetParam();
    course();
    vehicle::VehiclePhysicsSettings::steerWithWheel = c.wheel;
    vehicle::VehiclePhysicsSettings::steerWithAccelerometer = c.tilt;
    vehicle::VehiclePhysicsSettings::tiltSensitivity = 0.5f;
    vehicle::VehicleInputs::wheelValue = c.wheelValue;
    vehicle::VehicleInputs::rightHeld = c.rightButton;
    engine->input().setAcceleration({c.tiltX, -1.0f, 0.0f});
    // In the wheel case the wheel gives -0.45, while the tilt would give 0.3 x 0.5 x 4 = 0.6 and
    // the held button 1.0, so the result shows which source was used.
    seconds(0.25f);
    EXPECT_NEAR(controller().steerInput, c.expectedAfterQuarterSecond, 0.05f);
}

TEST_F(Driving, TiltSteersStraightAtTheSetCentre) {
    course();
    vehicle::VehiclePhysicsSettings::steerWithAccelerometer = true;
    vehicle::VehiclePhysicsSettings::tiltSensitivity = 0.5f;
    vehicle::VehiclePhysicsSettings::tiltCentre = 0.25f;
    engine->input().setAcceleration({0.25f, -1.0f, 0.0f});
    seconds(0.25f);
    EXPECT_NEAR(controller().steerInput, 0.0f, 0.01f) << "the resting tilt steers straight";
    engine->input().setAcceleration({0.0f, -1.0f, 0.0f});
    seconds(0.25f);
    // The centre is subtracted before scaling: (0 - 0.25) x 0.5 x 4 = -0.5.
    EXPECT_NEAR(controller().steerInput, -0.5f, 0.05f) << "level is now a quarter g to the left";
    vehicle::VehiclePhysicsSettings::tiltCentre = 0.0f;
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(All, SteeringSources,
                         ::testing::Values(SteeringCase{"wheel", true, false, -0.45f, 0.3f, true, -0.45f},
                                           SteeringCase{"tilt", false, true, 0.9f, 0.25f, true,
                                                        0.5f},  // 0.25 g x 0.5 x 4
                                           SteeringCase{"heldButtonReachesFullLockInAQuarterSecond", false,
                                                        false, 0.9f, 0.3f, true, 1.0f},
                                           SteeringCase{"noButton", false, false, 0.9f, 0.3f, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driving, AReleasedButtonLetsTheSteeringReturnAndKeysTakeOverFromTheWheel) {
    course();
    vehicle::VehicleInputs::rightHeld = true;
    seconds(1.0f);
    EXPECT_FLOAT_EQ(controller().steerInput, 1.0f);
    vehicle::VehicleInputs::rightHeld = false;
    seconds(0.3f);
    EXPECT_FLOAT_EQ(controller().steerInput, 0.0f);
    vehicle::VehiclePhysicsSettings::steerWithWheel = true;
    // Wheel and key pull in opposite directions, so a full -1 can only mean that the key has
    // replaced the wheel, not been added to it.
    vehicle::VehicleInputs::wheelValue = 0.8f;
    keys().left = true;
    seconds(1.0f);
    EXPECT_FLOAT_EQ(controller().steerInput, -1.0f);
}

TEST_F(Driving, OnScreenPedalsDriveAndAButtonThatGoesAwayLetsGo) {
    vehicle::VehicleInputButton* pedal = nullptr;
    load([&](engine::Scene& s) {
        addGround(s);
        car = &addCar(s);
        pedal = &s.createObject("Throttle").addComponent<vehicle::VehicleInputButton>();
    });
    pedal->Press();
    seconds(2.0f);
    EXPECT_GT(car->position().z, 2.0f);
    EXPECT_FLOAT_EQ(controller().throttleInput, 1.0f);
    // The button is switched off while still pressed and gets no release call. It has to clear the
    // class-wide flag itself, or the car would drive on with no pedal to let go of.
    pedal->object().setActive(false);
    frames(1);
    EXPECT_FALSE(vehicle::VehicleInputs::throttleHeld);
    EXPECT_FLOAT_EQ(controller().throttleInput, 0.0f);
}

TEST_F(Driving, TheGearButtonsSetTheManualGearBox) {
    course();
    // This button belongs to no scene object, which is enough here because its gear methods are
    // checked only through the class-wide reverseSelected.
    vehicle::VehicleInputButton button;
    button.SelectReverse();
    EXPECT_TRUE(vehicle::VehicleInputs::reverseSelected);
    button.ToggleGear();
    EXPECT_FALSE(vehicle::VehicleInputs::reverseSelected);
    // Toggles back to reverse so that SelectDrive() has something to clear; without it the last
    // check would pass even if the call did nothing.
    button.ToggleGear();
    button.SelectDrive();
    EXPECT_FALSE(vehicle::VehicleInputs::reverseSelected);
}

TEST_F(Driving, TheEngineSoundRisesWithTheRevsAndOneShotsKeepTheirPitch) {
    course();
    engine::SceneObject* group = car->findChild("All Audio Sources");
    ASSERT_NE(group, nullptr);
    // Looked up before the horn is added to the same group, so the search can only find a source
    // that the car was given.
    auto* engineSound = group->getComponentInChildren<engine::AudioSource>();
    ASSERT_NE(engineSound, nullptr);
    auto& horn = group->addChild("Horn").addComponent<engine::AudioSource>();
    horn.pitch = 1.3f;
    frames(2);
    const float idle = engineSound->pitch;
    EXPECT_NEAR(idle, 0.8f, 0.05f);
    keys().throttle = true;
    seconds(2.0f);
    EXPECT_GT(engineSound->pitch, idle + 0.3f);
    EXPECT_FLOAT_EQ(horn.pitch, 1.3f);
}

TEST_F(Driving, ACarIsGivenWhatItLacksAndKeepsWhatItHas) {
    engine::SceneObject* own = nullptr;
    load([&](engine::Scene& s) {
        car = &addCar(s, "saloon");
        // Added while the scene is being built, so the car already has its own driver camera when
        // it is completed.
        own = &s.createObject("drivercam", car);
    });
    auto* body = car->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 1450.0f);
    auto* chassis = car->getComponent<engine::BoxCollider>();
    ASSERT_NE(chassis, nullptr);
    EXPECT_FLOAT_EQ(chassis->size.z, 4.7f);
    EXPECT_NE(car->findChild("All Audio Sources"), nullptr);
    EXPECT_EQ(car->findChild("drivercam"), own);
    std::size_t cameras = 0;
    // findChild() alone would not reveal a second camera added beside the first, so the children
    // of that name are counted.
    for (std::size_t i = 0; i < car->childCount(); ++i)
        cameras += car->child(i)->name() == "drivercam";
    EXPECT_EQ(cameras, 1u);

    // The second car brings no camera and must be given one, switched off and left of the centre
    // line. The pointers taken above belong to the previous scene and are not used again.
    load([&](engine::Scene& s) { car = &addCar(s, "van"); });
    engine::SceneObject* driverCam = car->findChild("drivercam");
    ASSERT_NE(driverCam, nullptr);
    EXPECT_FALSE(driverCam->activeSelf());
    EXPECT_NE(driverCam->getComponent<engine::Camera>(), nullptr);
    EXPECT_LT(driverCam->localPosition().x, 0.0f);
}

TEST_F(Driving, AnUnknownPresetIsAWarningNamingTheObjectAndTheTuningIsKept) {
    load([&](engine::Scene& s) {
        car = &addCar(s, "hovercraft");
        // An unusual mass set before the preset is applied shows whether the fields survive; a
        // fallback to some default tuning would replace the 999.
        car->getComponent<vehicle::VehicleController>()->tuning.massKg = 999.0f;
    });
    EXPECT_EQ(log.count("warning: Car (scene \"fixture\"): VehicleController: unknown preset \"hovercraft\", "
                        "keeping the tuning fields"),
              1);
    EXPECT_FLOAT_EQ(controller().tuning.massKg, 999.0f);
}

TEST_F(Driving, TheWheelsRollOverALowTriggerVolumeAsOverBareGround) {
    load([&](engine::Scene& s) {
        addGround(s);
        // The volume reaches from the ground to 0.3 m and the car starts inside it. Wheels that
        // rested on its top would lift the car by 0.3 m, far beyond the 0.02 m allowed.
        addBox(s, "Bay", "parking", {0, 0.15f, 0}, {10, 0.3f, 10}, true);
        car = &addCar(s);
    });
    seconds(1.0f);
    EXPECT_NEAR(car->position().y, 0.0f, 0.02f);
    keys().throttle = true;
    seconds(1.0f);
    EXPECT_GT(controller().speedMetresPerSecond, 2.0f);
}
