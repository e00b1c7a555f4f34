#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

// A surface look, defined by name in a scene file.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};
    // Optional pattern drawn over the colour ("stripes", "checker", "arrow", ...), for the renderer.
    std::string pattern;
};

}  // namespace engine
