/*
 * Runs an autopilot on a simulated parking course and judges it by what the referee component
 * recorded. course() has to come first: it loads the scene and fills the car, referee and marker
 * pointers the other steps use. After that each frame is a pair, drive() putting its decision into
 * the engine's input and frames(1) letting the simulation act on it, repeated until the referee
 * declares the win or a time limit runs out. The tests cover varied starts and vehicles, slower
 * learner settings, a reset in mid-drive, a bay visit that does not count, and a scene with no
 * car.
 */
#include "game/autopilot/Autopilot.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "support/ParkingCourse.h"
#include "vehicle/DrivingCourse.h"
#include "vehicle/VehicleController.h"

using namespace testing_support;
using Phase = game::autopilot::Autopilot::Phase;
using ::testing::ElementsAre;

namespace {

// One row for course(): where the car starts, its gearbox, the way into the bay and the vehicle
// preset.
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
    // May be called again within a test: each call loads a fresh scene and replaces all three
    // pointers, so anything kept from the earlier scene has to be copied first.
    void course(const Drive& d) {
        ParkingCourseLayout layout;
        layout.reverseIn = d.reverseIn;
        // A static setting outlives the scene, so every course sets it, and does so before the car
        // is built.
        vehicle::VehiclePhysicsSettings::automaticGearShifting = !d.manual;
        load([&](engine::Scene& s) { car = &buildParkingCourse(s, layout, d.start, d.preset); });
        referee = car->getComponent<ParkingReferee>();
        marker = engine->find("Layout/Parking/marker");
    }
    // Lets the autopilot drive until the referee declares the win (or `limit` seconds pass).
    float driveToWin(float limit = 90.0f) { return driveToWin(pilot, limit); }
    // Returns simulated seconds at 60 frames to the second. A drive that never wins returns the
    // limit itself (90 s is 5400 frames), so callers also check referee->won.
    float driveToWin(game::autopilot::Autopilot& driver, float limit = 90.0f) {
        int frame = 0;
        for (; frame < static_cast<int>(limit * 60.0f) && !referee->won; ++frame) {
            driver.drive(*engine);
            frames(1);
        }
        return static_cast<float>(frame) / 60.0f;
    }

    game::autopilot::Autopilot pilot;
    // These three point into the loaded scene and are null until course() has run.
    engine::SceneObject* car = nullptr;
    engine::SceneObject* marker = nullptr;
    ParkingReferee* referee = nullptr;
};

// The fixture already is a gtest test, so the parameter comes in through WithParamInterface rather
// than TestWithParam, and plain TEST_F tests can share the same fixture.
class AutopilotDrives : public AutopilotOnCourse, public ::testing::WithParamInterface<Drive> {};

TEST_P(AutopilotDrives, ThroughTheCheckpointsInOrderIntoTheBayFacingTheWayTheMarkerAsks) {
    course(GetParam());
    const float seconds = driveToWin();
    EXPECT_TRUE(referee->won);
    // Tighter than the 90 s at which driveToWin() gives up, so a drive that runs out of time fails
    // here too.
    EXPECT_LT(seconds, 60.0f);
    // ElementsAre wants exactly these two in this order: a checkpoint missed, swapped or recorded
    // twice fails.
    EXPECT_THAT(referee->taken, ElementsAre("checkpoint1", "checkpoint2"));
    EXPECT_EQ(referee->hurdleHits, 0);
    EXPECT_FALSE(referee->everWrongWay);
    // For unit vectors 0.99 allows about 8 degrees between the two. The car faces the marker's way
    // whether it drove in forwards or in reverse.
    EXPECT_GT(glm::dot(car->forward(), marker->forward()), 0.99f);
    EXPECT_EQ(pilot.phase(), Phase::Settled);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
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

// The novice (half the speed, a 0.4 s reaction, one stop of 1.5 s on the way into the bay) and the beginner
// (a third of the speed, a 0.8 s reaction, two stops of 2 s, one overshoot in the bay put right by a short
// move the other way): each still wins cleanly, later than the expert.
struct Learner {
    const char* name;
    game::autopilot::Autopilot::Settings settings;
    // Kept a few frames short of the real reaction: 0.4 s is 24 frames and 20 are checked, 0.8 s
    // is 48 and 44 are checked.
    int reactionFrames;
    int stopFrames;
    int longStops;
    float overshoot;  // metres the car goes deeper into the bay than the expert parks, at least
};

TEST_F(AutopilotOnCourse, TheNoviceAndTheBeginnerWinCleanlyButLaterAfterTheirStopsAndCorrections) {
    using game::autopilot::Autopilot;
    const Learner learners[] = {{"novice", Autopilot::Settings::novice(), 20, 90, 1, 0.0f},
                                {"beginner", Autopilot::Settings::beginner(), 44, 120, 2, 0.25f}};
    const Drive drives[] = {{"forwards", {{0, 0, 0}, 0.0f}, false, false, "hatchback"},
                            {"reversingIn", {{0, 0, 0}, 0.0f}, false, true, "hatchback"}};
    for (const Learner& learner : learners) {
        for (const Drive& d : drives) {
            SCOPED_TRACE(std::string(learner.name) + ", " + d.name);
            course(d);
            Autopilot expert;
            const float expertSeconds = driveToWin(expert);
            // Copied by value, because the next course() replaces the car this position came from.
            const glm::vec3 parked = car->position();

            course(d);
            Autopilot driver(learner.settings);
            const auto* controller = car->getComponent<vehicle::VehicleController>();
            int frame = 0, standing = 0, longStopsDrivenOn = 0;
            bool moved = false;
            std::vector<glm::vec3> positions;
            // Allows 150 s, well over the expert's 90, as the learners are slower and stop on the
            // way.
            for (; frame < 150 * 60 && !referee->won; ++frame) {
                driver.drive(*engine);
                // Looked at between drive() and frames(), so this is the decision made for this
                // very frame.
                if (frame < learner.reactionFrames) {
                    EXPECT_EQ(engine->input().drive().throttleAxis, 0.0f)
                        << "frame " << frame << ": no reaction yet";
                }
                frames(1);
                const float speed = controller->speedMetresPerSecond;
                const bool still = std::abs(speed) < 0.05f;
                // standing still holds the length of the stand up to the previous frame, so this
                // has to come before it is updated below. For the novice, a stand of 90 frames
                // followed by movement counts, one of 89 does not.
                if (!still && standing >= learner.stopFrames) {
                    ++longStopsDrivenOn;  // stood that long, now moving again
                    positions.clear();    // the way into the bay starts here
                }
                positions.push_back(car->position());
                moved = moved || !still;
                // Standing before the first movement is the reaction time and not a stop, so it is
                // not counted until the car has moved once.
                standing = still && moved ? standing + 1 : 0;
            }
            EXPECT_TRUE(referee->won);
            // The stops alone must cost this much: 1 x 90 frames is 1.5 s for the novice, 2 x 120
            // frames is 4 s for the beginner.
            EXPECT_GT(frame / 60.0f, expertSeconds + learner.longStops * learner.stopFrames / 60.0f);
            // The wait in the bay for the win is not driven on from.
            EXPECT_EQ(longStopsDrivenOn, learner.longStops) << "its stops, and no other long stop";
            // How much deeper than the expert parks the car went after its last stop, measured the way into
            // the bay, and where it stays.
            const glm::vec3 into = marker->forward() * (d.reverseIn ? -1.0f : 1.0f);
            // Depths are negative while the car is short of the expert's place, so the search
            // starts far below any of them.
            float deepest = -1e9f;
            for (const glm::vec3& p : positions) {
                deepest = std::max(deepest, glm::dot(p - parked, into));
            }
            // positions is never empty here: the frame that clears it also adds its own position.
            const float last = glm::dot(positions.back() - parked, into);
            if (learner.overshoot > 0.0f) {
                EXPECT_GE(deepest, learner.overshoot) << "one overshoot";
                EXPECT_LT(last, deepest - 0.05f) << "put right by a move the other way";
            } else {
                EXPECT_LT(deepest, 0.15f) << "no overshoot";
            }
            EXPECT_EQ(referee->hurdleHits, 0);
            EXPECT_FALSE(referee->everWrongWay);
            EXPECT_GT(glm::dot(car->forward(), marker->forward()), 0.99f);
        }
    }
}

TEST_F(AutopilotOnCourse, ACarFrozenByAResetIsHeldAndDrivenOnOnceReleased) {
    course({"", {{0, 0, 0}, 0.0f}, false, false, "hatchback"});
    for (int i = 0; i < 120; ++i) {
        pilot.drive(*engine);
        frames(1);
    }
    auto* body = car->getComponent<engine::Rigidbody>();
    // A kinematic body is not moved by forces, which is how the car is frozen while it is put
    // elsewhere.
    body->setKinematic(true);
    car->setPosition({-10.0f, 0.0f, 5.0f});
    body->markTeleported();
    EXPECT_EQ(pilot.drive(*engine), Phase::Waiting);
    EXPECT_TRUE(engine->input().drive().handbrake);
    frames(60);
    // Compared exactly: the frozen car may not creep at all during the second that passes.
    EXPECT_EQ(car->position(), glm::vec3(-10.0f, 0.0f, 5.0f));
    body->setKinematic(false);
    // The same pilot goes on, so whatever it had worked out before the jump must not keep it from
    // winning from the new place.
    driveToWin();
    EXPECT_TRUE(referee->won);
    EXPECT_EQ(referee->hurdleHits, 0);
}

TEST_F(AutopilotOnCourse, ABayVisitTheLevelDidNotCountIsLeftAndParkedAgain) {
    course({"", {{0, 0, 0}, 0.0f}, false, false, "hatchback"});
    // Set after course(), which brings a new referee with it.
    referee->bayEntriesIgnored = 1;
    const float seconds = driveToWin();
    EXPECT_TRUE(referee->won);
    EXPECT_GT(seconds, 20.0f);  // it stood in the bay for a while before going round again
    EXPECT_EQ(referee->hurdleHits, 0);
}

TEST_F(AutopilotOnCourse, WithoutAPlayerVehicleItHasNothingToDriveAndReleaseLetsGo) {
    load([](engine::Scene& s) { addGround(s); });
    EXPECT_EQ(pilot.drive(*engine), Phase::NoVehicle);
    // Set by hand, so that the zero and the released handbrake below can only come from release().
    engine->input().drive().throttleAxis = 0.7f;
    engine->input().drive().handbrake = true;
    pilot.release(*engine);
    EXPECT_FLOAT_EQ(engine->input().drive().throttleAxis, 0.0f);
    EXPECT_FALSE(engine->input().drive().handbrake);
}
