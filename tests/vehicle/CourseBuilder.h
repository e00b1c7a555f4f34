#pragma once

// Building blocks of the small driving courses the physics, vehicle and autopilot tests (and the
// benchmarks) drive on: flat ground tagged "road", boxes (walls, hurdles, trigger volumes) and a car
// tagged "Player".

#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "vehicle/VehicleController.h"

namespace testing_support {

inline engine::SceneObject& addGround(engine::Scene& s) {
    auto& ground = s.createObject("Ground");
    ground.setTag("road");
    ground.addComponent<engine::PlaneCollider>();
    return ground;
}

inline engine::SceneObject& addBox(engine::Scene& s, const std::string& name, const std::string& tag,
                                   glm::vec3 position, glm::vec3 size, bool trigger, float yawDegrees = 0.0f,
                                   engine::SceneObject* parent = nullptr) {
    auto& o = s.createObject(name, parent);
    o.setTag(tag);
    o.setPosition(position);
    o.setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

inline engine::SceneObject& addCar(engine::Scene& s, const std::string& preset = "hatchback",
                                   glm::vec3 position = glm::vec3(0.0f), float yawDegrees = 0.0f) {
    auto& car = s.createObject("Car");
    car.setTag("Player");
    car.setPosition(position);
    car.setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    car.addComponent<vehicle::VehicleController>().preset = preset;
    return car;
}

}  // namespace testing_support
