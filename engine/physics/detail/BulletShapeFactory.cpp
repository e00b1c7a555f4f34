/*
 * Turns the engine's colliders into Bullet shapes and stores them in a PhysicsEntry, which owns
 * both the shapes and the triangle data under them. Static entries and bodies take separate build
 * paths that share the same per-collider makers; each build first clears the entry. Bullet poses
 * here carry no scale, so scale is baked into sizes, centres and vertices.
 */
#include "engine/physics/detail/BulletShapeFactory.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kMinHalfExtent = 0.005f;
constexpr float kBoxMargin = 0.04f;

btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

btTransform rigidPose(const SceneObject& o) {
    const glm::quat r = o.rotation();
    return btTransform(btQuaternion(r.x, r.y, r.z, r.w), toBt(o.position()));
}

// The length of each basis column, so a mirrored axis comes out positive.
glm::vec3 worldScale(const SceneObject& o) {
    const glm::mat4 m = o.localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

struct PlacedShape {
    btCollisionShape* shape = nullptr;
    btTransform local = btTransform::getIdentity();  // in the collider object's rigid frame
};

PlacedShape makeBox(PhysicsEntry& entry, const BoxCollider& box, const glm::vec3& scale) {
    // The floor keeps a flat box solid: size (2, 0, 4) at scale 1 gives half extents (1, 0.005,
    // 2).
    const glm::vec3 half = glm::max(glm::abs(box.size * scale) * 0.5f, glm::vec3(kMinHalfExtent));
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // The margin must stay below the thinnest half extent, or Bullet's inner box would vanish:
    // 0.005 gives 0.0025, while 1 gives the full 0.04.
    shape->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    PlacedShape placed{shape.get(), btTransform(btQuaternion::getIdentity(), toBt(box.center * scale))};
    // Moving the pointer does not move the shape, so `placed.shape` stays valid as long as the
    // entry owns it.
    entry.ownedShapes.push_back(std::move(shape));
    return placed;
}

PlacedShape makePlane(PhysicsEntry& entry) {
    auto shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
    PlacedShape placed{shape.get(), btTransform::getIdentity()};
    entry.ownedShapes.push_back(std::move(shape));
    return placed;
}

PlacedShape makeMesh(PhysicsEntry& entry, const MeshCollider& mesh, const glm::vec3& scale) {
    auto triangles = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(mesh.vertices.size());
    const auto vertex = [&](int i) { return toBt(mesh.vertices[static_cast<std::size_t>(i)] * scale); };
    // Leftover indices are dropped: with 7, the loop runs at t = 0 and t = 3 and ignores the last
    // one.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            continue;
        }
        triangles->addTriangle(vertex(a), vertex(b), vertex(c));
    }
    // No usable triangle means no shape at all; callers skip a null shape.
    if (triangles->getNumTriangles() == 0) {
        return {};
    }
    // The constructor builds its search tree from the triangles present, so they must all be added
    // before this. The shape only points to the mesh, hence the entry keeps both.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    PlacedShape placed{shape.get(), btTransform::getIdentity()};
    entry.ownedMeshes.push_back(std::move(triangles));
    entry.ownedShapes.push_back(std::move(shape));
    return placed;
}

// Gives a null shape for planes and meshes when `allowConcave` is false, and for other component
// types.
PlacedShape makeShape(PhysicsEntry& entry, Component& collider, bool allowConcave) {
    const SceneObject& o = collider.object();
    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        return makeBox(entry, *box, worldScale(o));
    }
    if (dynamic_cast<PlaneCollider*>(&collider) && allowConcave) {
        return makePlane(entry);
    }
    if (auto* mesh = dynamic_cast<MeshCollider*>(&collider); mesh && allowConcave) {
        return makeMesh(entry, *mesh, worldScale(o));
    }
    return {};
}

btCompoundShape& addCompound(PhysicsEntry& entry) {
    auto compound = std::make_unique<btCompoundShape>();
    btCompoundShape& ref = *compound;
    entry.ownedShapes.push_back(std::move(compound));
    return ref;
}

bool isSolidCollider(const Component& c) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        return !box->isTrigger;
    }
    // Planes and meshes end here too, so they never become part of a moving body.
    return false;
}

// Solid box colliders of `o`'s subtree that belong to the body at `root`.
void collectBodyColliders(SceneObject& o, SceneObject& root, std::vector<Component*>& out) {
    // A nested Rigidbody claims its own subtree, so the walk stops there; the root is exempt
    // because it carries the body being built.
    if (&o != &root && o.getComponent<Rigidbody>()) {
        return;
    }
    for (const auto& c : o.components()) {
        if (isSolidCollider(*c)) {
            out.push_back(c.get());
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        collectBodyColliders(*o.child(i), root, out);
    }
}

}  // namespace

// Frees the shapes, so no collision object may still be using them. Shapes go before the meshes
// they point to.
void BulletShapeFactory::clear(PhysicsEntry& entry) {
    entry.shape = nullptr;
    entry.shapeOffset = btTransform::getIdentity();
    entry.ownedShapes.clear();
    entry.ownedMeshes.clear();
}

// Only a scale change counts, since scale is baked in; the comparison is exact. Bodies and entries
// not yet built are never stale here.
bool BulletShapeFactory::stale(const PhysicsEntry& entry) {
    return entry.built && entry.kind != PhysicsEntry::Kind::Body &&
           worldScale(*entry.object) != entry.builtScale;
}

void BulletShapeFactory::buildStatic(PhysicsEntry& entry) {
    clear(entry);
    entry.builtScale = worldScale(*entry.object);
    std::vector<PlacedShape> placed;
    for (Component* c : entry.colliders) {
        if (PlacedShape p = makeShape(entry, *c, true); p.shape) {
            placed.push_back(p);
        }
    }
    // A lone shape is used directly, sparing the compound; its local pose goes into `shapeOffset`
    // instead of a child transform.
    if (placed.size() == 1) {
        entry.shape = placed.front().shape;
        entry.shapeOffset = placed.front().local;
        return;
    }
    // Also reached with nothing placed, which leaves an empty compound rather than a null shape.
    btCompoundShape& compound = addCompound(entry);
    for (const PlacedShape& p : placed) {
        compound.addChildShape(p.local, p.shape);
    }
    entry.shape = &compound;
}

void BulletShapeFactory::buildBody(PhysicsEntry& entry) {
    clear(entry);
    std::vector<Component*> colliders;
    collectBodyColliders(*entry.object, *entry.object, colliders);
    btCompoundShape& compound = addCompound(entry);
    const btTransform toBody = rigidPose(*entry.object).inverse();
    for (Component* c : colliders) {
        if (PlacedShape p = makeShape(entry, *c, false); p.shape) {
            // Read right to left: shape to collider, to world, to body. Without rotation, a box
            // centred at x = 1 on a child at x = 12 lands at 13, then at 3 for a body at x = 10.
            compound.addChildShape(toBody * rigidPose(c->object()) * p.local, p.shape);
        }
    }
    // A body without solid boxes still gets a shape with volume: a cube 0.2 on a side at its
    // origin.
    if (compound.getNumChildShapes() == 0) {
        auto box = std::make_unique<btBoxShape>(btVector3(0.1f, 0.1f, 0.1f));
        compound.addChildShape(btTransform::getIdentity(), box.get());
        entry.ownedShapes.push_back(std::move(box));
    }
    entry.shape = &compound;
}

}  // namespace engine
