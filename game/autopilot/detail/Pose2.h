#pragma once

#include <cmath>
#include <glm/glm.hpp>

namespace game::autopilot {

// A pose on the ground plane: x and z are world metres, heading is 0 facing +Z and grows turning toward
// +X (to the right). A positive curvature turns the same way, so the planner's "left" turns (Reeds-Shepp L)
// are the engine's right turns; nothing outside the planner needs to care.
struct Pose2 {
    double x = 0.0;
    double z = 0.0;
    double heading = 0.0;
};

constexpr double kPi = 3.14159265358979323846;

inline double wrapAngle(double a) {
    a = std::fmod(a + kPi, 2.0 * kPi);
    return a < 0.0 ? a + kPi : a - kPi;
}

// Unit vector along `heading`, as (x, z).
inline glm::dvec2 forwardOf(double heading) {
    return {std::sin(heading), std::cos(heading)};
}
// Unit vector toward the side a positive curvature turns to, as (x, z).
inline glm::dvec2 sideOf(double heading) {
    return {std::cos(heading), -std::sin(heading)};
}

inline glm::dvec2 positionOf(const Pose2& p) {
    return {p.x, p.z};
}

// Heading of the world forward axis `f` (only its x and z count).
inline double headingOf(const glm::vec3& f) {
    return std::atan2(static_cast<double>(f.x), static_cast<double>(f.z));
}

// A point of a path: where the reference point is, which way it travels (+1 forward, -1 reverse) and the
// curvature it turns with there.
struct PathPoint {
    Pose2 pose;
    int direction = 1;
    double curvature = 0.0;
};

}  // namespace game::autopilot
