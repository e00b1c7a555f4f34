#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where a frame is seen from. The world is left-handed (+X right, +Y up, +Z forward); `view` maps it to
// OpenGL's right-handed eye space by flipping z.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};

    glm::mat4 viewProjection() const { return projection * view; }
    // View of an eye at `position` with rotation `rotation` (object axes as in the scene).
    static glm::mat4 viewFrom(const glm::vec3& position, const glm::quat& rotation);
    // Rotation whose forward axis is `forward` and whose up axis is as close to `up` as it can be.
    static glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up);
};

// Whether a sphere lies at least partly inside the view volume of `viewProj` (its six planes).
bool sphereInView(const glm::mat4& viewProj, const glm::vec3& center, float radius);

}  // namespace engine
