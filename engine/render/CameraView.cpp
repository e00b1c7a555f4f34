/*
 * Turns camera poses into view matrices and tests spheres against the resulting view volume.
 * Rotations use left-handed axes, and viewFrom alone flips z for OpenGL. sphereInView expects the
 * combined projection and view matrix.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>

namespace engine {

glm::mat4 CameraView::viewFrom(const glm::vec3& position, const glm::quat& rotation) {
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::quat CameraView::lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // `up` must not be parallel to `forward`, or the cross product below has no direction.
    const glm::vec3 f = glm::normalize(forward);
    // Left-handed axes: right = up x forward.
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

bool sphereInView(const glm::mat4& viewProj, const glm::vec3& center, float radius) {
    const glm::mat4 rows = glm::transpose(viewProj);
    for (int i = 0; i < 3; ++i) {
        for (float side : {1.0f, -1.0f}) {
            // For i = 0 and side = 1 this is x + w >= 0, the left plane.
            const glm::vec4 plane = rows[3] + side * rows[i];
            const float length = glm::length(glm::vec3(plane));
            if (length > 0.0f && (glm::dot(glm::vec3(plane), center) + plane.w) / length < -radius) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace engine
