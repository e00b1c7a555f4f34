#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The point and spot lights of a frame, and the few of them the night lighting draws: those whose reach
// the camera sees, nearest first. Packed as the shader's fixed arrays; the slots not used stay dark.
class LocalLights {
  public:
    static constexpr int kMax = 4;  // lights per pixel: the shader's loop runs this many, always

    struct Source {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  // a spot's axis (unit)
        glm::vec3 color{0.0f};                  // colour times intensity
        float range = 10.0f;
        float spotAngle = 0.0f;  // full cone in degrees; 0 for a point light
    };

    // What the shader reads, per slot: position and range; colour and the cosine where a spot's soft edge
    // starts; axis and the cosine of the cone's edge (a point light's cosines lie below -1: no cone).
    struct Packed {
        std::array<glm::vec4, kMax> positionRange{};
        std::array<glm::vec4, kMax> colorInner{};
        std::array<glm::vec4, kMax> directionOuter{};
    };

    void clear() { sources_.clear(); }
    void add(const Source& source);
    // Keeps the nearest kMax sources to `eye` whose sphere of reach meets the view of `viewProj`.
    const Packed& choose(const glm::mat4& viewProj, const glm::vec3& eye);

    std::size_t sourceCount() const { return sources_.size(); }
    int chosenCount() const { return chosen_; }

  private:
    std::vector<Source> sources_;
    Packed packed_;
    int chosen_ = 0;
};

}  // namespace engine
