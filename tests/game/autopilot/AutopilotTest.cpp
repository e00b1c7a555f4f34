/*
 * Drives a simulated car round a parking course with the autopilot and lets a referee component
 * judge the result. The fixture builds the course, then repeats two steps per frame: the autopilot
 * writes the driving input, and the engine advances and acts on it. The tests then read the
 * referee's record of checkpoints, hurdle hits and the win, along with the car's final heading.
 * Besides clean drives they cover the slower novice settings, a car frozen and moved in mid-drive,
 * a bay visit that does not count, and a scene with no vehicle.
 */
#include "game/autopilot/Autopilot.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "support/ParkingCourse.h"
#include "vehicle/DrivingCourse.h"
#include "vehicle/VehicleController.h"

using namespace testing_support;
using Phase = game::autopilot::Autopilot::Phase;
using ::testing::ElementsAre;

namespace {

// One drive to set up; the rows fill it by position, so the order of the fields matters. The
// second part of start is the heading in degrees: 180 faces away from the course.
struct Drive {
    const char* name;
    CourseStart start;
    bool manual;
    bool reverseIn;
    const char* preset;
};

}  // namespace

class AutopilotOnCourse : public DrivingFixture {
  protected:
    // Must run before a test uses car, referee or marker. Calling it again loads a new scene, so
    // pointers taken from the earlier one must be fetched afresh.
    void course(const Drive& d) {
        ParkingCourseLayout layout;
        layout.reverseIn = d.reverseIn;
        // This setting is static and outlives a scene, so it is written for automatic cars too;
        // otherwise a manual case would carry over into the next.
        vehicle::VehiclePhysicsSettings::automaticGearShifting = !d.manual;
        load([&](engine::Scene& s) { car = &buildParkingCourse(s, layout, d.start, d.preset); });
        referee = car->getComponent<ParkingReferee>();
        marker = engine->find("Layout/Parking/marker");
    }
    // Lets the autopilot drive until the referee declares the win (or `limit` seconds pass).
    float driveToWin(float limit = 90.0f) { return driveToWin(pilot, limit); }
    // Returns simulated seconds at 60 frames each. A drive that never wins also returns normally,
    // after 5400 frames for the default limit of 90 s, so callers have to check referee->won
    // themselves.
    float driveToWin(game::autopilot::Autopilot& driver, float limit = 90.0f) {
        int frame = 0;
        for (; frame < static_cast<int>(limit * 60.0f) && !referee->won; ++frame) {
            driver.drive(*engine);
            frames(1);
        }
        return static_cast<float>(frame) / 60.0f;
    }

    // Keeps its state between calls within a test, so a second driveToWin() carries on with the
    // same driver.
    game::autopilot::Autopilot pilot;
    engine::SceneObject* car = nullptr;
    engine::SceneObject* marker = nullptr;
    ParkingReferee* referee = nullptr;
};

class AutopilotDrives : public AutopilotOnCourse, public ::testing::WithParamInterface<Drive> {};

TEST_P(AutopilotDrives, ThroughTheCheckpointsInOrderIntoTheBayFacingTheWayTheMarkerAsks) {
    course(GetParam());
    const float seconds = driveToWin();
    EXPECT_TRUE(referee->won);
    EXPECT_LT(seconds, 60.0f);
    EXPECT_THAT(referee->taken, ElementsAre("checkpoint1", "checkpoint2"));
    EXPECT_EQ(referee->hurdleHits, 0);
    EXPECT_FALSE(referee->everWrongWay);
    // Above 0.99 leaves about 8 degrees between the two headings; a car parked the wrong way round
    // would give about -1.
    EXPECT_GT(glm::dot(car->forward(), marker->forward()), 0.99f);
    // No drive() follows the winning frame, so the autopilot had already settled when the win was
    // declared.
    EXPECT_EQ(pilot.phase(), Phase::Settled);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, AutopilotDrives,
    ::testing::Values(Drive{"automaticFromTheStart", {{0, 0, 0}, 0.0f}, false, false, "hatchback"},
                      Drive{"automaticFromTheSide", {{12, 0, -10}, 45.0f}, false, false, "hatchback"},
                      Drive{"automaticFacingAway", {{-15, 0, 5}, 180.0f}, false, false, "hatchback"},
                      Drive{"manualFromTheStart", {{0, 0, 0}, 0.0f}, true, false, "hatchback"},
                      Drive{"manualFromTheSide", {{12, 0, -10}, 45.0f}, true, false, "hatchback"},
                      Drive{"manualFacingAway", {{-15, 0, 5}, 180.0f}, true, false, "hatchback"},
                      Drive{"automaticReversingIn", {{0, 0, 0}, 0.0f}, false, true, "hatchback"},
                      Drive{"manualReversingIn", {{0, 0, 0}, 0.0f}, true, true, "hatchback"},
                      Drive{"theLongestVan", {{0, 0, 0}, 0.0f}, false, false, "van"},
                      Drive{"thePickupReversingIn", {{0, 0, 0}, 0.0f}, false, true, "pickup"}),
    [](const auto& info) { return std::string(info.param.name); });

// The novice: half the speed, a 0.4 s reaction, one stop of 1.5 s on the way into the bay; still a clean win.
TEST_F(AutopilotOnCourse, TheNoviceWinsCleanlyButLaterAfterStandingStillOnceBeforeTheBay) {
    const Drive drives[] = {{"forwards", {{0, 0, 0}, 0.0f}, false, false, "hatchback"},
                            {"reversingIn", {{0, 0, 0}, 0.0f}, false, true, "hatchback"}};
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.name);
        course(d);
        game::autopilot::Autopilot expert;
        const float expertSeconds = driveToWin(expert);

        // Reloading puts the car back at the start with a fresh referee, so the novice meets the
        // same course as the expert.
        course(d);
        game::autopilot::Autopilot novice(game::autopilot::Autopilot::Settings::novice());
        const auto* controller = car->getComponent<vehicle::VehicleController>();
        int frame = 0, standing = 0, longStopsDrivenOn = 0;
        bool moved = false;
        // Written out instead of using driveToWin() because the input and the speed are inspected
        // on each frame.
        for (; frame < 90 * 60 && !referee->won; ++frame) {
            novice.drive(*engine);
            // A reaction of 0.4 s is 24 frames; checking the first 20 leaves a small margin.
            if (frame < 20) {
                EXPECT_EQ(engine->input().drive().throttleAxis, 0.0f)
                    << "frame " << frame << ": no reaction yet";
            }
            frames(1);
            const bool still = std::abs(controller->speedMetresPerSecond) < 0.05f;
            // Reads the count from the frame before, so it has to come before standing is updated.
            // If standing is 95 when the car moves off, this adds one and standing then drops to
            // 0, so a stop is counted once.
            longStopsDrivenOn += !still && standing >= 90;  // stood 1.5 s, now moving again
            moved = moved || !still;
            // Standing still before the first movement does not count, which keeps the reaction
            // time at the start out of the tally.
            standing = still && moved ? standing + 1 : 0;
        }
        EXPECT_TRUE(referee->won);
        EXPECT_GT(frame / 60.0f, expertSeconds + 1.5f);
        // The wait in the bay for the win is not driven on from.
        EXPECT_EQ(longStopsDrivenOn, 1) << "one hesitation before the bay, and no other long stop";
        EXPECT_EQ(referee->hurdleHits, 0);
        EXPECT_FALSE(referee->everWrongWay);
        EXPECT_GT(glm::dot(car->forward(), marker->forward()), 0.99f);
    }
}

TEST_F(AutopilotOnCourse, ACarFrozenByAResetIsHeldAndDrivenOnOnceReleased) {
    course({"", {{0, 0, 0}, 0.0f}, false, false, "hatchback"});
    // Two seconds of driving, so that the freeze interrupts a drive already under way.
    for (int i = 0; i < 120; ++i) {
        pilot.drive(*engine);
        frames(1);
    }
    auto* body = car->getComponent<engine::Rigidbody>();
    // Kinematic first, so that forces no longer act on the body while it is moved and held.
    body->setKinematic(true);
    car->setPosition({-10.0f, 0.0f, 5.0f});
    body->markTeleported();
    EXPECT_EQ(pilot.drive(*engine), Phase::Waiting);
    EXPECT_TRUE(engine->input().drive().handbrake);
    frames(60);
    // Exact equality is intended: a held car may not creep at all.
    EXPECT_EQ(car->position(), glm::vec3(-10.0f, 0.0f, 5.0f));
    body->setKinematic(false);
    driveToWin();
    EXPECT_TRUE(referee->won);
    EXPECT_EQ(referee->hurdleHits, 0);
}

TEST_F(AutopilotOnCourse, ABayVisitTheLevelDidNotCountIsLeftAndParkedAgain) {
    course({"", {{0, 0, 0}, 0.0f}, false, false, "hatchback"});
    // Set after course(), which replaces the referee.
    referee->bayEntriesIgnored = 1;
    const float seconds = driveToWin();
    EXPECT_TRUE(referee->won);
    EXPECT_GT(seconds, 20.0f);  // it stood in the bay for a while before going round again
    EXPECT_EQ(referee->hurdleHits, 0);
}

// course() is not called here, so car, referee and marker stay null.
TEST_F(AutopilotOnCourse, WithoutAPlayerVehicleItHasNothingToDriveAndReleaseLetsGo) {
    load([](engine::Scene& s) { addGround(s); });
    EXPECT_EQ(pilot.drive(*engine), Phase::NoVehicle);
    // Set by hand so that release() has something to clear.
    engine->input().drive().throttleAxis = 0.7f;
    engine->input().drive().handbrake = true;
    pilot.release(*engine);
    EXPECT_FLOAT_EQ(engine->input().drive().throttleAxis, 0.0f);
    EXPECT_FALSE(engine->input().drive().handbrake);
}
