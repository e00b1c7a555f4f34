/*
 * Creates tagged course objects, attaches the collider or vehicle controller they need and returns
 * a reference, so that a caller can go on to move or extend the object.
 */
#include "support/CourseBuilder.h"

namespace testing_support {

engine::SceneObject& addGround(engine::Scene& s) {
    auto& ground = s.createObject("Ground");
    ground.setTag("road");
    ground.addComponent<engine::PlaneCollider>();
    return ground;
}

engine::SceneObject& addBox(engine::Scene& s, const std::string& name, const std::string& tag,
                            glm::vec3 position, glm::vec3 size, bool trigger, float yawDegrees,
                            engine::SceneObject* parent) {
    auto& o = s.createObject(name, parent);
    o.setTag(tag);
    // The yaw is local to the parent, while the position goes through setPosition; a caller that
    // wants a place in the parent's frame calls setLocalPosition on the returned box.
    o.setPosition(position);
    o.setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

engine::SceneObject& addCar(engine::Scene& s, const std::string& preset, glm::vec3 position,
                            float yawDegrees) {
    auto& car = s.createObject("Car");
    car.setTag("Player");
    car.setPosition(position);
    car.setLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    car.addComponent<vehicle::VehicleController>().preset = preset;
    return car;
}

}  // namespace testing_support
