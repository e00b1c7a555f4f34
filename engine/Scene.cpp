/*
 * Holds one scene's object tree and takes its components through create, enable, start, per-frame
 * ticks, disable and destroy. The scene owns objects through objects_; the root, component, tick,
 * start and destroy lists are raw pointers into that storage, so they must be updated before an
 * object is freed. A component enters the lists through join, is created and enabled by
 * activateComponent once the scene is awake, and waits in pendingStart_ for runStartPass; the tick
 * passes skip it until then. Destruction is deferred: markDestroyed only flags and queues, and
 * flushDestroyed later runs the callbacks and frees the memory.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <iterator>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Done here and not left to member destruction, because onDisable and onDestroy run against a
    // scene whose lists are still intact. The engine and its scheduler must still be alive.
    teardown();
}

// An object is either in its parent's children_ or in roots_, never both; detachFromParent relies
// on this to know which list to clean. The returned reference survives growth of objects_, since
// the vector holds pointers.
SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&object);
    } else {
        roots_.push_back(&object);
    }
    return object;
}

// For "Canvas/Panel/Button" the head is "Canvas" and findPath gets "Panel/Button". The first root
// with a matching name decides the result: a second root of the same name is not searched.
// Inactive objects are found too.
SceneObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto* root : roots_) {
        if (root->name() == head) {
            return slash == std::string_view::npos ? root : root->findPath(path.substr(slash + 1));
        }
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        // Objects already marked stay in objects_ until flushDestroyed, so they have to be
        // filtered out here.
        if (o->tag() == tag && o->activeInHierarchy() && !o->isDestroyed()) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& o : objects_) {
        if (o->tag() == tag && o->activeInHierarchy() && !o->isDestroyed()) {
            found.push_back(o.get());
        }
    }
    return found;
}

Material& Scene::addMaterial(Material material) {
    auto owned = std::make_unique<Material>(std::move(material));
    Material& ref = *owned;
    // Adding a second material under the same name frees the first, so references and pointers to
    // the old one become invalid. ref stays valid because only the owning pointer moves into the
    // map.
    materials_.insert_or_assign(ref.name, std::move(owned));
    return ref;
}

const Material* Scene::material(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

namespace {

constexpr std::size_t kDestroyRoom = 64;  // objects destroyed in one frame before a list must grow

// Keeps the order of what remains; the tick lists stay in creation order only because of that.
void erase(std::vector<Component*>& list, Component* c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

void Scene::registerComponent(Component& c) {
    join(c);
}

// Takes the next order number and appends, which keeps components_ and the tick lists sorted
// without a sort. A component that was waiting to start when it came from another scene goes onto
// this scene's start list.
void Scene::join(Component& c) {
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    const Tick ticks = c.ticks();
    if (ticksOn(ticks, Tick::Update)) {
        updaters_.push_back(&c);
    }
    if (ticksOn(ticks, Tick::LateUpdate)) {
        lateUpdaters_.push_back(&c);
    }
    if (ticksOn(ticks, Tick::FixedUpdate)) {
        fixedUpdaters_.push_back(&c);
    }
    if (c.startPending_) {
        pendingStart_.push_back(&c);
    }
}

// Mirror of join, so ticks() must answer as it did then, or a list would keep a stale pointer.
// startPending_ is left set on purpose: moveToScene calls join next, which reads it.
void Scene::leave(Component& c) {
    erase(components_, &c);
    const Tick ticks = c.ticks();
    if (ticksOn(ticks, Tick::Update)) {
        erase(updaters_, &c);
    }
    if (ticksOn(ticks, Tick::LateUpdate)) {
        erase(lateUpdaters_, &c);
    }
    if (ticksOn(ticks, Tick::FixedUpdate)) {
        erase(fixedUpdaters_, &c);
    }
    if (c.startPending_) {
        erase(pendingStart_, &c);
    }
}

void Scene::adopt(Scene& built) {
    // The raw pointers in the moved lists stay valid because the objects themselves do not move in
    // memory. Both scenes must be asleep, and this one without objects, since the lists are
    // replaced and not merged.
    if (awake_ || built.awake_ || !objects_.empty() || &built == this) {
        return;
    }
    objects_ = std::move(built.objects_);
    roots_ = std::move(built.roots_);
    components_ = std::move(built.components_);
    updaters_ = std::move(built.updaters_);
    lateUpdaters_ = std::move(built.lateUpdaters_);
    fixedUpdaters_ = std::move(built.fixedUpdaters_);
    pendingStart_ = std::move(built.pendingStart_);
    pendingDestroy_ = std::move(built.pendingDestroy_);
    materials_ = std::move(built.materials_);
    // Continues the numbering, so components added later sort after the adopted ones.
    nextOrder_ = built.nextOrder_;
    // Components reach their scene through their object, so this one pointer per object redirects
    // them as well.
    for (auto& o : objects_) {
        o->scene_ = this;
    }
    built.objects_.clear();
    built.roots_.clear();
    built.components_.clear();
    built.updaters_.clear();
    built.lateUpdaters_.clear();
    built.fixedUpdaters_.clear();
    built.pendingStart_.clear();
    built.pendingDestroy_.clear();
    built.materials_.clear();
}

void Scene::awaken() {
    if (awake_) {
        return;
    }
    // Set before the walk, because activateComponent and the deferred builds do nothing while the
    // scene is asleep.
    awake_ = true;
    // Room for the objects destroyed in play (a checkpoint taken), so that destroying them allocates nothing.
    for (auto* list : {&pendingDestroy_, &spareDestroys_, &spareSubtree_}) {
        list->reserve(kDestroyRoom);
    }
    // Roots may be added while walking (components creating objects): walk by index. A root may also leave
    // (kept across loads from its own creation step): then the next one has moved into its place.
    for (std::size_t i = 0; i < roots_.size();) {
        SceneObject* root = roots_[i];
        if (root->activeSelf()) {
            root->propagateActivation(true);
        }
        // With roots A, B, C and i = 1, B leaving puts C at index 1, so i stays and C is visited
        // next. A root appended during the walk is reached too; the flags in activateComponent
        // keep its callbacks from running twice.
        if (i < roots_.size() && roots_[i] == root) {
            ++i;
        }
    }
}

// Safe to call repeatedly: each flag is set before its callback, so a nested call from inside
// onCreate or onEnable does not repeat it. A disabled component on an active object is still
// created, just not enabled.
void Scene::activateComponent(Component& c) {
    if (!awake_ || c.destroyed_) {
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    // Tested after onCreate, which may itself have disabled the component, deactivated its object
    // or destroyed it.
    if (c.enabled_ && !c.enableCalled_ && c.object_->activeInHierarchy() && !c.destroyed_) {
        c.enableCalled_ = true;
        if (!c.started_ && !c.startPending_) {
            // Onto the list of the scene it is in now (its onCreate may have moved it to another).
            c.startPending_ = true;
            c.object_->scene_->pendingStart_.push_back(&c);
        }
        c.onEnable();
    }
}

void Scene::deactivateComponent(Component& c) {
    // Pairs each onDisable with an earlier onEnable. A component still waiting to start stays on
    // the list; startBatch drops it when it finds enableCalled_ false.
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
}

// Starts the components waiting to, in creation order, as one walk over every component would: one enabled
// during the pass starts in it when it comes later in that order than the one starting now, else in the
// next pass.
bool Scene::runStartPass() {
    if (pendingStart_.empty()) {
        return false;
    }
    // The batch and the list trade their room from pass to pass, so a pass allocates nothing once the
    // scene has started its components (a pass started from inside this one takes fresh lists).
    std::vector<Component*> batch = std::move(spareStarts_);
    batch.clear();
    // Leaves pendingStart_ empty, so whatever appears there during the pass was enabled by the
    // pass itself.
    batch.swap(pendingStart_);
    // The list fills in the order of enabling, which need not be creation order.
    std::sort(batch.begin(), batch.end(), earlier);
    const bool any = startBatch(batch);
    batch.clear();
    spareStarts_ = std::move(batch);
    return any;
}

bool Scene::startBatch(std::vector<Component*>& batch) {
    bool any = false;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Component& c = *batch[i];
        if (!c.startPending_ || c.object_->scene_ != this) {
            continue;  // already left this scene's list (moved to another scene)
        }
        c.startPending_ = false;
        if (c.started_ || !c.enableCalled_ || c.destroyed_) {
            continue;  // disabled again before its start: enabling it puts it back on the list
        }
        // Set before onStart, so that disabling and re-enabling the component from inside it does
        // not queue a second start.
        c.started_ = true;
        any = true;
        c.onStart();
        if (pendingStart_.empty()) {
            continue;
        }
        // Enabled by this start: those later in creation order join this pass.
        auto later = std::stable_partition(pendingStart_.begin(), pendingStart_.end(),
                                           [&c](const Component* p) { return !earlier(&c, p); });
        // With orders 2, 5, 9 in the batch, if 5 enables 3 and 7 while starting, 7 is merged in to
        // give 2, 5, 7, 9, and 3 stays in pendingStart_ for the next pass.
        if (later != pendingStart_.end()) {
            std::vector<Component*> joining(later, pendingStart_.end());
            pendingStart_.erase(later, pendingStart_.end());
            std::sort(joining.begin(), joining.end(), earlier);
            std::vector<Component*> rest(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end());
            batch.resize(i + 1);
            std::merge(rest.begin(), rest.end(), joining.begin(), joining.end(), std::back_inserter(batch),
                       earlier);
        }
    }
    return any;
}

void Scene::runFixedUpdate() {
    // The size is read again at each step because a callback may add components. One added now is
    // reached by this walk but skipped until it has started.
    for (std::size_t i = 0; i < fixedUpdaters_.size(); ++i) {
        Component& c = *fixedUpdaters_[i];
        if (c.started_ && c.enableCalled_) {
            c.onFixedUpdate();
        }
    }
}

void Scene::runUpdate() {
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        Component& c = *updaters_[i];
        // Read right before the call, so a component disabled by an earlier one in the same pass
        // is not updated.
        if (c.started_ && c.enableCalled_) {
            c.onUpdate();
        }
    }
}

void Scene::runLateUpdate() {
    for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Component& c = *lateUpdaters_[i];
        if (c.started_ && c.enableCalled_) {
            c.onLateUpdate();
        }
    }
}

// Flags the whole subtree but queues only its top, since destroyNow collects the rest. Until the
// flush the components keep ticking.
void Scene::markDestroyed(SceneObject& object) {
    object.forEachInSubtree([](SceneObject& o) { o.destroyed_ = true; });
    pendingDestroy_.push_back(&object);
}

void Scene::flushDestroyed() {
    // Destruction callbacks may destroy further objects: keep going until the list stays empty.
    // The lists trade their room as in runStartPass.
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch = std::move(spareDestroys_);
        batch.clear();
        batch.swap(pendingDestroy_);
        for (SceneObject* o : batch) {
            // An entry may already be gone: if A was re-parented under B after both were queued, B
            // first, destroying B frees A. Only the address is compared, so o is not dereferenced
            // before it is known to exist.
            const bool stillOwned = std::any_of(objects_.begin(), objects_.end(),
                                                [o](const auto& owned) { return owned.get() == o; });
            if (stillOwned) {
                destroyNow(*o);
            }
        }
        batch.clear();
        spareDestroys_ = std::move(batch);
    }
}

void Scene::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree = std::move(spareSubtree_);
    subtree.clear();
    object.forEachInSubtree([&subtree](SceneObject& o) { subtree.push_back(&o); });
    // The whole subtree is disabled before any onDestroy runs, so those callbacks find their
    // relatives disabled but still allocated.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            deactivateComponent(*c);
        }
    }
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            if (c->created_) {
                c->onDestroy();
            }
            engine_->scheduler().removeOwner(c.get());
        }
    }
    object.detachFromParent();
    // The lists are cleaned while the components still exist, as leave calls ticks() on them.
    // Resetting life_ makes each ObjectRef read null before the memory goes.
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            leave(*c);
        }
        o->life_.reset();
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&subtree](const auto& owned) {
                                      return std::find(subtree.begin(), subtree.end(), owned.get()) !=
                                             subtree.end();
                                  }),
                   objects_.end());
    subtree.clear();
    spareSubtree_ = std::move(subtree);
}

void Scene::teardown() {
    for (auto* c : components_) {
        deactivateComponent(*c);
    }
    for (auto* c : components_) {
        c->destroyed_ = true;
        if (c->created_) {
            c->onDestroy();
        }
        engine_->scheduler().removeOwner(c);
    }
    // Cleared ahead of objects_, whose clearing frees the components these lists point to.
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    pendingStart_.clear();
    for (auto& o : objects_) {
        o->life_.reset();
    }
    roots_.clear();
    objects_.clear();
}

void Scene::removeRoot(SceneObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

// Expects a root whose whole subtree is owned by this scene, since the lookup below is not
// checked. Parent and child links stay as they are; components get new order numbers, placing them
// after those already in the target.
void Scene::moveToScene(SceneObject& root, Scene& target) {
    std::vector<SceneObject*> subtree;
    root.forEachInSubtree([&subtree](SceneObject& o) { subtree.push_back(&o); });
    removeRoot(root);
    target.roots_.push_back(&root);
    for (SceneObject* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &target;
        for (auto& c : o->components_) {
            leave(*c);
            target.join(*c);
        }
    }
    // A root already queued for destruction is then destroyed by the target's flush.
    auto pending = std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &root);
    if (pending != pendingDestroy_.end()) {
        pendingDestroy_.erase(pending);
        target.pendingDestroy_.push_back(&root);
    }
}

// Order numbers are counted per scene, so this comparison holds only between components of the
// same scene.
bool Scene::earlier(const Component* a, const Component* b) {
    return a->order_ < b->order_;
}

}  // namespace engine
