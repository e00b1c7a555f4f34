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

engine::SceneObject& addGround(engine::Scene& s);

engine::SceneObject& addBox(engine::Scene& s, const std::string& name, const std::string& tag,
                            glm::vec3 position, glm::vec3 size, bool trigger, float yawDegrees = 0.0f,
                            engine::SceneObject* parent = nullptr);

engine::SceneObject& addCar(engine::Scene& s, const std::string& preset = "hatchback",
                            glm::vec3 position = glm::vec3(0.0f), float yawDegrees = 0.0f);

}  // namespace testing_support
