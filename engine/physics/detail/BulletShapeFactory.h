#pragma once

#include "engine/physics/detail/PhysicsEntry.h"

namespace engine {

// Builds the Bullet shape of an entry from its collider components, with the objects' world scale.
class BulletShapeFactory {
  public:
    // Static solid or trigger entry: one shape placed by `shapeOffset`, or a compound of several.
    static void buildStatic(PhysicsEntry& entry);
    // Body entry: a compound (centre of mass at the object's origin) of the solid box colliders of the
    // body's subtree, not descending into other bodies. A body with none gets a small box.
    static void buildBody(PhysicsEntry& entry);
    // Whether a static entry built earlier has since changed its world scale (its shape must be rebuilt).
    static bool stale(const PhysicsEntry& entry);
    // Drops the shapes so the entry can be built again.
    static void clear(PhysicsEntry& entry);
};

}  // namespace engine
