#include "game/autopilot/Autopilot.h"

#include <cstdio>

#include "game/autopilot/ParkingCourse.h"
#include "vehicle/DrivingCourse.h"

using namespace testing_support;

struct Case {
    CourseStart start;
    bool manual;
    bool reverseIn;
    const char* preset;
};

class AutopilotExplore : public DrivingFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(AutopilotExplore, Parks) {
    engine::SceneObject* car = nullptr;
    ParkingCourseLayout layout;
    layout.reverseIn = GetParam().reverseIn;
    vehicle::VehiclePhysicsSettings::automaticGearShifting = !GetParam().manual;
    load(
        [&](engine::Scene& s) { car = &buildParkingCourse(s, layout, GetParam().start, GetParam().preset); });
    auto* referee = car->getComponent<ParkingReferee>();
    game::autopilot::Autopilot pilot;
    int frame = 0;
    for (; frame < 60 * 90 && !referee->won; ++frame) {
        auto phase = pilot.drive(*engine);
        frames(1);
        if (frame % 60 == 0 && std::getenv("AP_TRACE")) {
            std::printf("t=%.1f phase %d pos %.2f %.2f yaw %.1f v %.2f cp %d counter %d plans %d ww %d\n",
                        frame / 60.0, (int)phase, car->position().x, car->position().z,
                        glm::degrees(std::atan2(car->forward().x, car->forward().z)),
                        car->getComponent<vehicle::VehicleController>()->speedMetresPerSecond,
                        referee->checkpointsTaken, referee->counter, pilot.plansMade(), referee->wrongWay);
        }
    }
    std::printf("won %d at %.1f s hits %d ww %d plans %d final %.2f %.2f yaw %.1f\n", referee->won,
                frame / 60.0, referee->hurdleHits, referee->everWrongWay, pilot.plansMade(),
                car->position().x, car->position().z,
                glm::degrees(std::atan2(car->forward().x, car->forward().z)));
    EXPECT_TRUE(referee->won);
}

INSTANTIATE_TEST_SUITE_P(All, AutopilotExplore,
                         ::testing::Values(Case{{{0, 0, 0}, 0.0f}, false, false, "hatchback"},
                                           Case{{{12, 0, -10}, 45.0f}, false, false, "hatchback"},
                                           Case{{{-15, 0, 5}, 180.0f}, false, false, "hatchback"},
                                           Case{{{0, 0, 0}, 0.0f}, true, false, "hatchback"},
                                           Case{{{12, 0, -10}, 45.0f}, true, false, "hatchback"},
                                           Case{{{-15, 0, 5}, 180.0f}, true, false, "hatchback"},
                                           Case{{{0, 0, 0}, 0.0f}, false, true, "hatchback"},
                                           Case{{{0, 0, 0}, 0.0f}, true, true, "hatchback"},
                                           Case{{{0, 0, 0}, 0.0f}, false, false, "van"},
                                           Case{{{0, 0, 0}, 0.0f}, false, true, "pickup"},
                                           Case{{{0, 0, 0}, 0.0f}, true, false, "coupe"},
                                           Case{{{0, 0, 0}, 0.0f}, false, false, "suv"},
                                           Case{{{0, 0, 0}, 0.0f}, false, false, "saloon"}));
