#include "engine/Scene.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    teardown();
}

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
    materials_.insert_or_assign(ref.name, std::move(owned));
    return ref;
}

const Material* Scene::material(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

void Scene::registerComponent(Component& c) {
    components_.push_back(&c);
}

void Scene::awaken() {
    if (awake_) {
        return;
    }
    awake_ = true;
    // Roots may be added while walking (components creating objects): walk by index. A root may also leave
    // (kept across loads from its own creation step): then the next one has moved into its place.
    for (std::size_t i = 0; i < roots_.size();) {
        SceneObject* root = roots_[i];
        if (root->activeSelf()) {
            root->propagateActivation(true);
        }
        if (i < roots_.size() && roots_[i] == root) {
            ++i;
        }
    }
}

void Scene::activateComponent(Component& c) {
    if (!awake_ || c.destroyed_) {
        return;
    }
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    if (c.enabled_ && !c.enableCalled_ && c.object_->activeInHierarchy() && !c.destroyed_) {
        c.enableCalled_ = true;
        c.onEnable();
    }
}

void Scene::deactivateComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
}

bool Scene::runStartPass() {
    bool any = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.started_ && c.enableCalled_ && !c.destroyed_) {
            c.started_ = true;
            any = true;
            c.onStart();
        }
    }
    return any;
}

void Scene::runFixedUpdate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.started_ && c.enableCalled_) {
            c.onFixedUpdate();
        }
    }
}

void Scene::runUpdate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.started_ && c.enableCalled_) {
            c.onUpdate();
        }
    }
}

void Scene::runLateUpdate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.started_ && c.enableCalled_) {
            c.onLateUpdate();
        }
    }
}

void Scene::markDestroyed(SceneObject& object) {
    object.forEachInSubtree([](SceneObject& o) { o.destroyed_ = true; });
    pendingDestroy_.push_back(&object);
}

void Scene::flushDestroyed() {
    // Destruction callbacks may destroy further objects: keep going until the list stays empty.
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(pendingDestroy_);
        for (SceneObject* o : batch) {
            const bool stillOwned = std::any_of(objects_.begin(), objects_.end(),
                                                [o](const auto& owned) { return owned.get() == o; });
            if (stillOwned) {
                destroyNow(*o);
            }
        }
    }
}

void Scene::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    object.forEachInSubtree([&subtree](SceneObject& o) { subtree.push_back(&o); });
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
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) {
            components_.erase(std::remove(components_.begin(), components_.end(), c.get()),
                              components_.end());
        }
        o->life_.reset();
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&subtree](const auto& owned) {
                                      return std::find(subtree.begin(), subtree.end(), owned.get()) !=
                                             subtree.end();
                                  }),
                   objects_.end());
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
    components_.clear();
    for (auto& o : objects_) {
        o->life_.reset();
    }
    roots_.clear();
    objects_.clear();
}

void Scene::removeRoot(SceneObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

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
            components_.erase(std::remove(components_.begin(), components_.end(), c.get()),
                              components_.end());
            target.components_.push_back(c.get());
        }
    }
    auto pending = std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &root);
    if (pending != pendingDestroy_.end()) {
        pendingDestroy_.erase(pending);
        target.pendingDestroy_.push_back(&root);
    }
}

}  // namespace engine
