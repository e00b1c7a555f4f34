#include "engine/physics/detail/BulletSimulation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/BulletBodyExtension.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/physics/ClosestRay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMemory.h"
#include "engine/physics/detail/BulletShapeFactory.h"

namespace engine {
namespace {

using World = BulletPhysicsWorld;

constexpr int kStaticMask = World::kBodyGroup | World::kDefaultGroup | World::kQueryGroup;
constexpr int kTriggerMask = World::kBodyGroup;
constexpr int kBodyMask = World::kStaticGroup | World::kTriggerGroup | World::kBodyGroup;
// Contact points closer than this count as touching (Bullet keeps points a little apart, too).
constexpr btScalar kTouchDistance = 0.005f;
// Bullet memory kept ready at a scene's load: this many free blocks of each size up to kSpareBlockBytes,
// more of the small ones.
constexpr int kSpareBlocks = 16;
constexpr int kSpareSmallBlocks = 64;
constexpr std::size_t kSmallBlockBytes = 256;
constexpr std::size_t kSpareBlockBytes = 4096;

btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

btTransform rigidPose(const SceneObject& o) {
    const glm::quat r = o.rotation();
    return btTransform(btQuaternion(r.x, r.y, r.z, r.w), toBt(o.position()));
}

PhysicsEntry* entryOf(const btCollisionObject* o) {
    return static_cast<PhysicsEntry*>(o->getUserPointer());
}

// The collider components this world turns into shapes, with their trigger flag.
std::optional<bool> colliderTriggerFlag(const Component& c) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        return box->isTrigger;
    }
    if (auto* plane = dynamic_cast<const PlaneCollider*>(&c)) {
        return plane->isTrigger;
    }
    if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        return mesh->isTrigger;
    }
    return std::nullopt;
}

bool insideBody(const SceneObject& o) {
    // The search starts at the object itself, so a collider beside a Rigidbody on the same object
    // counts as inside.
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (p->getComponent<Rigidbody>()) {
            return true;
        }
    }
    return false;
}

}  // namespace

BulletSimulation::BulletSimulation(Engine& engine, Scene& scene,
                                   std::shared_ptr<btDefaultCollisionConfiguration> configuration)
    : engine_(engine),
      scene_(scene),
      configuration_(configuration ? std::move(configuration)
                                   : std::make_shared<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(0, -kGravity, 0));
    // Static solids and triggers never move: their bounds need no refresh each step.
    world_->setForceUpdateAllAabbs(false);
    scene_.forEachComponent([this](Component& c) { consider(c); });
    prepareLaterEntries();
}

void BulletSimulation::prepareLaterEntries() {
    // Solids and triggers that join the world later (a bay that opens, the next checkpoint) are built now,
    // and the room every entry takes in the world and its broadphase (a proxy, the tree nodes it moves
    // between) is kept ready, so that nothing joins mid-level by taking memory from the heap.
    for (auto& entry : entries_) {
        if (entry->kind != PhysicsEntry::Kind::Body && !live(*entry)) {
            build(*entry);
        }
    }
    const int count = static_cast<int>(entries_.size());
    world_->getCollisionObjectArray().reserve(count);
    BulletMemory::reserve(sizeof(btDbvtProxy), count);
    BulletMemory::reserve(sizeof(btDbvtNode), 4 * count);
    // Contacts that begin grow Bullet's lists (pairs, manifolds, a compound's child algorithms): a few
    // blocks of every small size, for the first level of a process (later ones reuse what the last freed).
    for (std::size_t bytes = 16; bytes <= kSpareBlockBytes; bytes *= 2) {
        BulletMemory::reserve(bytes, bytes <= kSmallBlockBytes ? kSpareSmallBlocks : kSpareBlocks);
    }
    contacts_.reserve(2 * entries_.size());
    for (ContactTracker::Changes* changes : {&pending_, &reporting_}) {
        changes->triggersLeft.reserve(entries_.size());
        changes->triggersEntered.reserve(entries_.size());
        changes->collisionsEntered.reserve(entries_.size());
    }
    changed_.reserve(entries_.size());
    changedNow_.reserve(entries_.size());
    dirty_.reserve(entries_.size());
    dirtyNow_.reserve(entries_.size());
}

BulletSimulation::~BulletSimulation() {
    for (auto& entry : entries_) {
        if (entry->inWorld) {
            // The extension pointers of a dead object dangle, so they are cleared before
            // leaveWorld would call through them.
            if (entry->life.expired()) {
                entry->extensions.clear();  // destroyed with their object; they let go of the world then
            }
            leaveWorld(*entry);
        }
    }
}

// --- Entries from components ---------------------------------------------------------------------------

void BulletSimulation::consider(Component& c) {
    if (owners_.count(&c) || c.isDestroyed()) {
        return;
    }
    if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        PhysicsEntry& entry = newEntry(PhysicsEntry::Kind::Body, c.object());
        entry.rigidbody = rb;
        owners_[&c] = &entry;
        bodies_.push_back(&entry);
        markDirty(entry);
        return;
    }
    // Colliders inside a body's subtree shape the body when it is built; they are no entries of their own.
    if (auto trigger = colliderTriggerFlag(c); trigger && !insideBody(c.object())) {
        addCollider(c, *trigger);
    }
}

void BulletSimulation::addCollider(Component& collider, bool isTrigger) {
    const auto kind = isTrigger ? PhysicsEntry::Kind::Trigger : PhysicsEntry::Kind::Solid;
    SceneObject& object = collider.object();
    // The key includes the kind, so an object with both solid and trigger colliders gets two
    // entries, each with its own collision object.
    const auto key = std::make_pair(static_cast<const SceneObject*>(&object), static_cast<int>(kind));
    auto found = byObject_.find(key);
    // The address of a destroyed object can be used again by a new one, so a found entry counts
    // only while its object lives.
    PhysicsEntry* entry =
        found != byObject_.end() && !found->second->life.expired() ? found->second : nullptr;
    if (!entry) {
        entry = &newEntry(kind, object);
        byObject_[key] = entry;
    }
    entry->colliders.push_back(&collider);
    // An entry that already has a shape must be built again to take in the new collider; one not
    // yet built will include it in its first build.
    entry->rebuild = entry->built;
    owners_[&collider] = entry;
    markDirty(*entry);
}

PhysicsEntry& BulletSimulation::newEntry(PhysicsEntry::Kind kind, SceneObject& object) {
    auto entry = std::make_unique<PhysicsEntry>();
    // Ids rise and entries are appended, which keeps the list sorted for the binary search in
    // reportContacts. Each entry has its own heap block, so pointers to it survive growth of the
    // list.
    entry->id = nextId_++;
    entry->kind = kind;
    entry->object = &object;
    entry->life = object.lifeToken();
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void BulletSimulation::markDirty(PhysicsEntry& entry) {
    // The flag keeps an entry from being listed twice before a sync.
    if (!entry.dirty) {
        entry.dirty = true;
        dirty_.push_back(&entry);
    }
}

void BulletSimulation::componentGone(Component& component) {
    // The component may be gone by the next sync, so no pointer to it may stay in the queue.
    changed_.erase(std::remove(changed_.begin(), changed_.end(), &component), changed_.end());
    auto owner = owners_.find(&component);
    if (owner != owners_.end()) {
        markDirty(*owner->second);  // its object is going: the entry leaves at the next step
    }
}

// --- Keeping the world in step with the scene -----------------------------------------------------------

bool BulletSimulation::live(const PhysicsEntry& entry) const {
    // The life token is tested first, because the object pointer must not be followed once it has
    // expired.
    if (entry.life.expired() || entry.object->isDestroyed() || !entry.object->activeInHierarchy()) {
        return false;
    }
    if (entry.rigidbody) {
        return entry.rigidbody->enabled();
    }
    // One enabled collider is enough to keep a static entry in the world.
    return std::any_of(entry.colliders.begin(), entry.colliders.end(),
                       [](const Component* c) { return c->enabled(); });
}

void BulletSimulation::sync() {
    // Only what changed since the last step: components enabled or disabled (new ones among them)...
    // Walked from lists of their own (kept, with their room, from step to step): a look may note more.
    changedNow_.swap(changed_);
    changed_.clear();
    for (Component* c : changedNow_) {
        auto owner = owners_.find(c);
        if (owner != owners_.end()) {
            markDirty(*owner->second);
        } else {
            consider(*c);
        }
    }
    changedNow_.clear();
    dirtyNow_.swap(dirty_);
    dirty_.clear();
    for (PhysicsEntry* entry : dirtyNow_) {
        entry->dirty = false;
        syncEntry(*entry);
    }
    dirtyNow_.clear();
    // ... and the bodies, whose poses game code may set at any time.
    for (PhysicsEntry* body : bodies_) {
        if (body->inWorld && !body->life.expired()) {
            if (!live(*body)) {
                syncEntry(*body);  // destroyed this frame: out now, not at the end of the frame
            } else {
                syncBody(*body);
            }
        }
    }
    if (anyDead_) {
        dropDeadEntries();
    }
}

void BulletSimulation::dropDeadEntries() {
    anyDead_ = false;
    const auto dead = [](const PhysicsEntry* e) { return e->life.expired(); };
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), dead), bodies_.end());
    for (auto it = owners_.begin(); it != owners_.end();) {
        it = dead(it->second) ? owners_.erase(it) : std::next(it);
    }
    for (auto it = byObject_.begin(); it != byObject_.end();) {
        it = dead(it->second) ? byObject_.erase(it) : std::next(it);
    }
    // The entries go last: the other containers hold raw pointers to them, and the test for dead
    // reads through those pointers.
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [&dead](const auto& e) { return dead(e.get()); }),
        entries_.end());
}

void BulletSimulation::syncEntry(PhysicsEntry& entry) {
    if (entry.life.expired()) {
        entry.extensions.clear();  // destroyed with the object; they let go of the world themselves
        if (entry.inWorld) {
            leaveWorld(entry);
        }
        anyDead_ = true;
        return;
    }
    const bool shouldBeIn = live(entry);
    // A rebuild takes an entry out of the world and straight back in. leaveWorld clears inWorld,
    // so the next condition holds and enterWorld builds the new shape.
    if (entry.inWorld && (!shouldBeIn || entry.rebuild)) {
        leaveWorld(entry);
    }
    if (shouldBeIn && !entry.inWorld) {
        enterWorld(entry);
    }
    if (entry.inWorld && entry.kind == PhysicsEntry::Kind::Body) {
        syncBody(entry);
    }
}

void BulletSimulation::build(PhysicsEntry& entry) {
    // The old collision object points to the old shape, which the factory is about to free, so it
    // has to go first.
    entry.collisionObject.reset();
    if (entry.kind == PhysicsEntry::Kind::Body) {
        BulletShapeFactory::buildBody(entry);
        // Bullet treats zero mass as static, so a body's mass is kept at 0.001 or more.
        const btScalar mass = std::max(entry.rigidbody->mass, 0.001f);
        btVector3 inertia(0, 0, 0);
        entry.shape->calculateLocalInertia(mass, inertia);
        // No motion state is given, so poses are set on the body directly and read from it in
        // writeBack.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.shape, inertia);
        info.m_friction = 0.5f;
        info.m_restitution = 0.1f;
        entry.collisionObject = std::make_unique<btRigidBody>(info);
        entry.body()->setActivationState(DISABLE_DEACTIVATION);
        // Fast bodies are swept so they cannot tunnel through thin walls between two steps.
        btVector3 min, max;
        entry.shape->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 extent = max - min;
        // The thinnest side sets the limits. At 1.5 the body is swept once it moves more than 0.75
        // in a step, using a sphere of radius 0.6 that fits inside it.
        const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
        entry.body()->setCcdMotionThreshold(smallest * 0.5f);
        entry.body()->setCcdSweptSphereRadius(smallest * 0.4f);
        for (const auto& c : entry.object->components()) {
            if (auto* ext = dynamic_cast<BulletBodyExtension*>(c.get())) {
                // Both lists are filled in pairs: the same index gives the extension and the
                // component whose enabled state decides whether it is called.
                entry.extensions.push_back(ext);
                entry.extensionComponents.push_back(c.get());
            }
        }
    } else {
        BulletShapeFactory::buildStatic(entry);
        if (entry.kind == PhysicsEntry::Kind::Solid) {
            // Zero mass makes the solid static.
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.shape);
            info.m_friction = 0.8f;
            entry.collisionObject = std::make_unique<btRigidBody>(info);
        } else {
            entry.collisionObject = std::make_unique<btCollisionObject>();
            entry.collisionObject->setCollisionShape(entry.shape);
            // Bullet still finds contacts for a trigger, but the solver does not push bodies out
            // of it.
            entry.collisionObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                                     btCollisionObject::CF_STATIC_OBJECT);
            // Sleeping keeps the trigger out of the refresh of bounds at each step. Pairs with a
            // body are still tested, because bodies are kept active and one active side is enough.
            entry.collisionObject->setActivationState(ISLAND_SLEEPING);
        }
    }
    // Lets entryOf get from a contact or ray hit back to this entry.
    entry.collisionObject->setUserPointer(&entry);
    entry.built = true;
    entry.rebuild = false;
}

void BulletSimulation::placeFromObject(PhysicsEntry& entry) {
    const btTransform pose = rigidPose(*entry.object) * entry.shapeOffset;
    entry.collisionObject->setWorldTransform(pose);
    entry.collisionObject->setInterpolationWorldTransform(pose);
    // Remembers the pose as the object reports it, so that syncBody does not mistake it for a
    // change made by game code.
    entry.writtenPosition = entry.object->position();
    entry.writtenRotation = entry.object->rotation();
}

void BulletSimulation::enterWorld(PhysicsEntry& entry) {
    if (!entry.built || entry.rebuild || BulletShapeFactory::stale(entry)) {
        build(entry);
    }
    placeFromObject(entry);
    switch (entry.kind) {
        case PhysicsEntry::Kind::Solid:
            world_->addRigidBody(entry.body(), World::kStaticGroup, kStaticMask);
            break;
        case PhysicsEntry::Kind::Trigger:
            world_->addCollisionObject(entry.collisionObject.get(), World::kTriggerGroup, kTriggerMask);
            break;
        case PhysicsEntry::Kind::Body: {
            btRigidBody& body = *entry.body();
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            entry.kinematic = false;
            world_->addRigidBody(&body, World::kBodyGroup, kBodyMask);
            if (entry.rigidbody->isKinematic) {
                setKinematic(entry, true);
            }
            entry.rigidbody->takeTeleported();
            forEachExtension(entry,
                             [this, &body](BulletBodyExtension& ext) { ext.attachBody(*world_, body); });
            break;
        }
    }
    entry.inWorld = true;
}

void BulletSimulation::leaveWorld(PhysicsEntry& entry) {
    // Extensions let go while the body is still in the world, before it is removed.
    for (BulletBodyExtension* ext : entry.extensions) {
        ext->detachBody(*world_);  // disabled ones too: they hold Bullet objects of this world
    }
    if (auto* body = entry.body()) {
        world_->removeRigidBody(body);
    } else {
        world_->removeCollisionObject(entry.collisionObject.get());
    }
    entry.inWorld = false;
    // Touches under this id are dropped with the entry, which is how its contacts end without an
    // exit report.
    contacts_.forget(entry.id);
}

void BulletSimulation::syncBody(PhysicsEntry& entry) {
    Rigidbody& rb = *entry.rigidbody;
    // The kinematic state is settled first, so a teleport in the same sync acts on a body already
    // in its new mode.
    if (rb.isKinematic != entry.kinematic) {
        setKinematic(entry, rb.isKinematic);
    }
    // Taken on its own line, so that the flag is cleared whichever test below succeeds. It also
    // covers a reset to the very same pose, which the comparisons cannot see but which must still
    // stop the body.
    const bool flagged = rb.takeTeleported();
    if (flagged || entry.object->position() != entry.writtenPosition ||
        entry.object->rotation() != entry.writtenRotation) {
        teleport(entry);
    }
}

void BulletSimulation::setKinematic(PhysicsEntry& entry, bool kinematic) {
    btRigidBody& body = *entry.body();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    if (kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Zero mass marks a body static; a kinematic body is moved by its object instead.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const btScalar mass = std::max(entry.rigidbody->mass, 0.001f);
        btVector3 inertia(0, 0, 0);
        entry.shape->calculateLocalInertia(mass, inertia);
        // The kinematic flag is lifted before the mass is restored. The world inertia tensor is
        // derived from the new local inertia, and gravity is stored as a force that depends on
        // mass, so both follow setMassProps.
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        body.setGravity(world_->getGravity());
    }
    body.setActivationState(DISABLE_DEACTIVATION);
    entry.kinematic = kinematic;
}

void BulletSimulation::teleport(PhysicsEntry& entry) {
    placeFromObject(entry);
    btRigidBody& body = *entry.body();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // Told last, when the body already has its new pose and no velocity.
    forEachExtension(entry, [](BulletBodyExtension& ext) { ext.bodyTeleported(); });
}

void BulletSimulation::writeBack(PhysicsEntry& entry) {
    btRigidBody& body = *entry.body();
    Rigidbody& rb = *entry.rigidbody;
    // A frozen body's object keeps its pose; only the reported velocities are set to zero.
    if (entry.kinematic) {
        rb.velocity = glm::vec3(0.0f);
        rb.angularVelocity = glm::vec3(0.0f);
        return;
    }
    const btTransform& t = body.getWorldTransform();
    const btQuaternion q = t.getRotation();
    entry.object->setPosition(toGlm(t.getOrigin()));
    // The glm constructor takes w first, whereas Bullet's quaternion takes it last.
    entry.object->setRotation(glm::quat(q.w(), q.x(), q.y(), q.z()));
    // Read back what the object holds, so the next step can tell a pose set by game code from ours.
    entry.writtenPosition = entry.object->position();
    entry.writtenRotation = entry.object->rotation();
    rb.velocity = toGlm(body.getLinearVelocity());
    rb.angularVelocity = toGlm(body.getAngularVelocity());
}

template <class F>
void BulletSimulation::forEachExtension(PhysicsEntry& entry, F&& f) {
    for (std::size_t i = 0; i < entry.extensions.size(); ++i) {
        // Disabled extensions are skipped here, unlike in leaveWorld, which detaches them too.
        if (entry.extensionComponents[i]->isActiveAndEnabled()) {
            f(*entry.extensions[i]);
        }
    }
}

// --- Stepping --------------------------------------------------------------------------------------------

void BulletSimulation::advance(float dt) {
    sync();
    for (PhysicsEntry* entry : bodies_) {
        if (entry->inWorld) {
            forEachExtension(*entry, [dt](BulletBodyExtension& ext) { ext.beforeStep(dt); });
        }
    }
    // One step of exactly dt: no sub-stepping, no interpolation, the same result at any frame rate.
    world_->stepSimulation(dt, 0, dt);
    ++steps_;
    for (PhysicsEntry* entry : bodies_) {
        if (entry->inWorld) {
            // The pose is written before the same body's afterStep, so its extensions see the
            // object where the step left it.
            writeBack(*entry);
            forEachExtension(*entry, [dt](BulletBodyExtension& ext) { ext.afterStep(dt); });
        }
    }
    collectContacts();
}

void BulletSimulation::collectContacts() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) {
            continue;
        }
        PhysicsEntry* a = entryOf(m->getBody0());
        PhysicsEntry* b = entryOf(m->getBody1());
        if (a->kind != PhysicsEntry::Kind::Body) {
            std::swap(a, b);
        }
        if (a->kind != PhysicsEntry::Kind::Body) {
            continue;
        }
        btScalar closest = m->getContactPoint(0).getDistance();
        for (int p = 1; p < m->getNumContacts(); ++p) {
            closest = std::min(closest, m->getContactPoint(p).getDistance());
        }
        if (b->kind == PhysicsEntry::Kind::Trigger) {
            if (closest < 0) {
                contacts_.touchTrigger({a->id, b->id});
            }
            continue;
        }
        // A kinematic body is frozen in place: it reports no collisions.
        const bool bothBodies = b->kind == PhysicsEntry::Kind::Body;
        if (a->kinematic && (!bothBodies || b->kinematic)) {
            continue;
        }
        if (closest < kTouchDistance) {
            contacts_.touchSolid(bothBodies && b->id < a->id ? ContactTracker::Pair{b->id, a->id}
                                                             : ContactTracker::Pair{a->id, b->id});
        }
    }
    contacts_.finishStep(pending_);
}

// --- Reports ---------------------------------------------------------------------------------------------

bool BulletSimulation::mayReport() const {
    // Asked again before each report, so a callback that pauses the game stops the reports that
    // remain.
    return !retired_ && engine_.time().timeScale > 0.0f;
}

void BulletSimulation::reportContacts() {
    const auto find = [this](std::uint32_t id) -> PhysicsEntry* {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const auto& e, std::uint32_t v) { return e->id < v; });
        return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
    };
    // Each report may deactivate, destroy or freeze anything: look both entries up and check them again.
    const auto each = [&](const std::vector<ContactTracker::Pair>& pairs, auto&& report) {
        for (const ContactTracker::Pair& pair : pairs) {
            if (!mayReport()) {
                return false;
            }
            PhysicsEntry* a = find(pair.first);
            PhysicsEntry* b = find(pair.second);
            if (a && b && a->inWorld && b->inWorld && live(*a) && live(*b)) {
                report(pair, *a->object, *b->object);
            }
        }
        return true;
    };
    // The step's changes move to a list of their own: a report may run the next step's collection.
    std::swap(reporting_, pending_);
    pending_.clear();
    const ContactTracker::Changes& changes = reporting_;
    // Leaving before entering: a body that moves from one volume into the next leaves the first one first.
    const bool goOn = each(changes.triggersLeft, [this](const auto& pair, SceneObject& a, SceneObject& b) {
        contacts_.confirmTriggerLeft(pair);
        engine_.reportTriggerExit(a, b);
    });
    if (goOn && each(changes.triggersEntered, [this](const auto& pair, SceneObject& a, SceneObject& b) {
            contacts_.confirmTriggerEntered(pair);
            engine_.reportTriggerEnter(a, b);
        })) {
        each(changes.collisionsEntered, [this](const auto& pair, SceneObject& a, SceneObject& b) {
            contacts_.confirmCollisionEntered(pair);
            engine_.reportCollisionEnter(a, b);
        });
    }
}

// --- Queries ---------------------------------------------------------------------------------------------

btRigidBody* BulletSimulation::bodyOf(const SceneObject& object) const {
    for (const PhysicsEntry* entry : bodies_) {
        // An expired entry is passed over before its object pointer is compared, as a new object
        // could have the same address.
        if (entry->inWorld && !entry->life.expired() && entry->object == &object) {
            return entry->body();
        }
    }
    return nullptr;
}

std::optional<RayHit> BulletSimulation::raycastStatic(const glm::vec3& from, const glm::vec3& to) const {
    // The mask admits only the static group, so trigger volumes and bodies are ignored along the
    // ray.
    const ClosestRay ray =
        castClosestRay(*world_, toBt(from), toBt(to), World::kQueryGroup, World::kStaticGroup);
    if (!ray.object) {
        return std::nullopt;
    }
    const PhysicsEntry* entry = entryOf(ray.object);
    RayHit hit;
    // The fraction runs from 0 at the start to 1 at the end: from x = 0 to x = 10, a fraction of
    // 0.25 gives x = 2.5.
    hit.point = glm::mix(from, to, ray.fraction);
    hit.normal = toGlm(ray.normal);
    // A solid can outlast its object until the next sync; the hit is then still returned, but with
    // a null object.
    hit.object = entry && !entry->life.expired() ? entry->object : nullptr;
    return hit;
}

}  // namespace engine
