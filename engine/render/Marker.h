#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

// A course marking the renderer draws for the object, sized from its box collider (or the object alone):
//   "floatingArrow"  a bobbing, turning arrow above the object, seen from afar and on the minimap;
//   "groundArrow"    an arrow painted on the ground under the object;
//   "bayOutline"     a bay's outline and a light fill painted on the ground under the object.
// With `whileTagged` set, the marking shows only while the object carries that tag (the game retags
// what it wants marked). `highlight` makes the object's meshes, and its children's, glow while it shows.
class Marker : public Component {
  public:
    std::string shape;
    std::string whileTagged;
    bool highlight = false;
    // 0..1: how strongly the marking glows now (the game sets it: a bay while the vehicle settles in it).
    float glow = 0.0f;

    // Whether the marking is drawn now.
    bool shown() const;
};

}  // namespace engine
