#include "support/ParkingCourse.h"

#include <cmath>

namespace testing_support {

engine::SceneObject& buildParkingCourse(engine::Scene& s, const ParkingCourseLayout& layout,
                                        const CourseStart& start, const std::string& preset) {
    addGround(s);
    auto& layoutRoot = s.createObject("Layout");
    auto& checkpoints = s.createObject("checkpoints", &layoutRoot);
    for (std::size_t i = 0; i < layout.checkpoints.size(); ++i) {
        addBox(s, "checkpoint" + std::to_string(i + 1), "Untagged",
               layout.checkpoints[i] + glm::vec3(0, 1, 0), {6.0f, 2.0f, 1.0f}, true, 0.0f, &checkpoints);
    }
    // The bay, in its own frame: +Z is the parked car's facing, the mouth on the side the car comes in.
    const vehicle::VehicleTuning& shape = *vehicle::VehicleTuning::findPreset(preset);
    auto& bay = s.createObject("Parking", &layoutRoot);
    bay.setPosition(layout.bayCentre);
    bay.setLocalEulerAngles({0.0f, layout.bayYawDegrees, 0.0f});
    const float mouth = layout.reverseIn ? 1.0f : -1.0f;  // bay-frame z of the mouth side
    const float bayWidth = shape.width + 0.8f, bayDepth = shape.length + 1.0f;
    addBox(s, "entry", "parkingenter", {0, 1, 0}, {bayWidth + 0.8f, 2.0f, bayDepth + 0.8f}, true, 0.0f, &bay)
        .setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& marker = addBox(s, "marker", "directions", {0, 1, 0}, {bayWidth, 2.0f, 0.4f}, true, 0.0f, &bay);
    // Across the mouth, facing the way the parked car faces (so a car reversing in faces along it).
    marker.setLocalPosition({0.0f, 1.0f, mouth * (0.5f * bayDepth + 0.2f)});
    // Ten small volumes just inside the parked footprint: all touched only when parked within 0.3 m.
    const float inset = 0.3f, hx = 0.5f * shape.width - inset, hz = 0.5f * shape.length - inset;
    const glm::vec2 spots[10] = {{-hx, -hz}, {hx, -hz}, {-hx, hz}, {hx, hz},         {-hx, 0},
                                 {hx, 0},    {0, -hz},  {0, hz},   {-hx, 0.5f * hz}, {hx, -0.5f * hz}};
    for (int i = 0; i < 10; ++i) {
        auto& v = addBox(s, "parking" + std::to_string(i), "parking", {0, 0, 0}, {0.1f, 1.0f, 0.1f}, true,
                         0.0f, &bay);
        const glm::vec2 p = spots[i];
        v.setLocalPosition({p.x + (p.x > 0   ? -0.05f
                                   : p.x < 0 ? 0.05f
                                             : 0.0f),
                            0.8f,
                            p.y + (p.y > 0   ? -0.05f
                                   : p.y < 0 ? 0.05f
                                             : 0.0f)});
    }
    // Parked cars either side and a kerb wall at the back.
    for (float side : {-1.0f, 1.0f}) {
        auto& parked = addBox(s, side < 0 ? "parkedLeft" : "parkedRight", "hurdle", {0, 0, 0},
                              {1.8f, 1.5f, 4.4f}, false, 0.0f, &bay);
        parked.setLocalPosition({side * bayWidth, 0.75f, 0.0f});
    }
    addBox(s, "backWall", "hurdle", {0, 0, 0}, {3.0f * bayWidth, 1.0f, 0.3f}, false, 0.0f, &bay)
        .setLocalPosition({0.0f, 0.5f, -mouth * (0.5f * bayDepth + 0.6f)});
    bay.setActive(false);
    // Walls and out-of-bounds volumes around the course.
    const float h = layout.halfSize;
    for (int k = 0; k < 4; ++k) {
        const float yaw = 90.0f * static_cast<float>(k);
        const glm::vec3 out(std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw)));
        addBox(s, "wall" + std::to_string(k), "Untagged", out * (h + 1.0f) + glm::vec3(0, 1, 0),
               {2 * h + 4, 2, 1}, false, yaw);
        addBox(s, "over" + std::to_string(k), "over", out * (h + 3.0f) + glm::vec3(0, 1, 0),
               {2 * h + 8, 2, 2}, true, yaw);
    }
    auto& car = addCar(s, preset, start.position, start.yawDegrees);
    auto& referee = car.addComponent<ParkingReferee>();
    referee.checkpoints = &checkpoints;
    referee.bay = &bay;
    return car;
}

}  // namespace testing_support
