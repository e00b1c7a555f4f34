#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace engine {

class MeshBuilder;

// The low-poly model of a car, built in metres for its size (width, height, length; the front looks
// along +z, the left side is -x): a bevelled body with wheel wells, a glass cabin under a roof, bumpers,
// grille, plates, mirrors and light clusters, and optionally its wheels. A small table of body styles
// makes each kind of vehicle read apart from the others.
//
// Mesh names: "car" / "carbody" (a saloon with / without wheels), "car_STYLE" / "carbody_STYLE", and
// "carlamps_GROUP" / "carlamps_GROUP_STYLE": only the lenses of one light group (brake, reverse, left,
// right), a hair outside the body's own, drawn in the group's lit material over the car while it is on.
class CarModel {
  public:
    enum class LampGroup { Brake, Reverse, Left, Right };

    // Builds the car mesh called `name` into `b`; false when the name is not one of the car meshes.
    static bool build(std::string_view name, const glm::vec3& size, MeshBuilder& b);
    static bool isKnown(std::string_view name);
    // A unit wheel around the x axis (tyre with rounded shoulders, rim with spokes, hub), both faces alike.
    // `rim` colours the rim and spokes (the material's colour by default).
    static void buildWheel(MeshBuilder& b, const glm::vec4& rim = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
};

}  // namespace engine
