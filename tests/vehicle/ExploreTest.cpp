/*
 * Drives one hatchback over flat ground and prints its state as it goes: a settling phase, ten
 * seconds of throttle, four of braking and four of throttle with right steering. It asserts
 * nothing, so it serves for reading the handling off the output. The phases share the car, so each
 * one starts from the speed and position the last one left.
 */
#include <cstdio>

#include "vehicle/DrivingCourse.h"

using namespace testing_support;

class Explore : public DrivingFixture {};

TEST_F(Explore, Drive) {
    engine::SceneObject* car = nullptr;
    load([&](engine::Scene& s) {
        addGround(s);
        car = &addCar(s, "hatchback", {0, 0.0f, 0});
    });
    auto* c = car->getComponent<vehicle::VehicleController>();
    for (int i = 0; i < 60; ++i) frames(1);
    std::printf("settled pos %.3f %.3f %.3f\n", car->position().x, car->position().y, car->position().z);
    keys().throttle = true;
    for (int t = 0; t < 10; ++t) {
        seconds(1.0f);
        std::printf("t=%d pos %.2f %.2f %.2f v=%.2f rpm %.0f gear %d\n", t + 1, car->position().x, car->position().y,
                    car->position().z, c->speedMetresPerSecond, c->engineRpm, c->gear);
    }
    keys().throttle = false;
    keys().brake = true;
    for (int t = 0; t < 8; ++t) {
        // With the automatic, a brake still held at a standstill selects reverse, so the speed
        // printed here can turn negative and the direction can change.
        seconds(0.5f);
        std::printf("brake pos %.2f %.2f %.2f v=%.2f dir %d\n", car->position().x, car->position().y, car->position().z,
                    c->speedMetresPerSecond, (int)c->direction);
    }
    keys().brake = false;
    keys().throttle = true;
    keys().right = true;
    for (int t = 0; t < 8; ++t) {
        seconds(0.5f);
        std::printf("right pos %.2f %.2f %.2f v=%.2f steer %.2f fwd %.2f %.2f\n", car->position().x, car->position().y,
                    car->position().z, c->speedMetresPerSecond, c->steerAngleDegrees, car->forward().x, car->forward().z);
    }
}
