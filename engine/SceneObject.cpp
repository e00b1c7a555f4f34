/*
 * Implements a tree node that stores its pose relative to its parent and derives world values by
 * climbing to the root on each call, with nothing cached. Activation changes travel down the tree
 * through propagateActivation, which asks the scene to enable or disable each component. Creating,
 * registering and destroying go through the owning Scene, which holds the memory; parent and child
 * links are plain pointers.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

// Under an inactive parent only the flag changes and no callback runs; propagateActivation reaches
// this object when the parent is activated. The flag is set before propagating because
// activateComponent checks it through activeInHierarchy.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) {
        propagateActivation(active);
    }
}

void SceneObject::buildNow() {
    if (pendingBuild_) {
        // Taken out first, so that activation triggered from inside the build does not run it
        // again, and the function stays alive while it executes.
        auto build = std::move(pendingBuild_);
        pendingBuild_ = nullptr;
        build(*this);
    }
}

void SceneObject::propagateActivation(bool nowActive) {
    if (nowActive && pendingBuild_ && scene_->isAwake() && activeInHierarchy()) {
        buildNow();
    }
    // Components may deactivate objects from their callbacks; walk by index and re-check each step.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // If a callback switches this object off midway, the nested call has already disabled what
        // was enabled, and the remaining components are passed over.
        if (nowActive && activeInHierarchy()) {
            scene_->activateComponent(*components_[i]);
        } else if (!nowActive) {
            scene_->deactivateComponent(*components_[i]);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A child that is off itself is skipped with its whole subtree, since its effective state
        // does not change with the parent's.
        if (children_[i]->activeSelf_) {
            children_[i]->propagateActivation(nowActive);
        }
    }
}

void SceneObject::destroy() {
    if (!destroyed_) {
        scene_->markDestroyed(*this);
    }
}

void SceneObject::keepAcrossLoads() {
    scene_->engine().keepAcrossLoads(*this);
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto* c : children_) {
        if (c->name_ == name) {
            return c;
        }
    }
    return nullptr;
}

// Checks direct children first, then searches each child's subtree in turn. A deep match under the
// first child therefore wins over a shallower one under the second: A/x/T is returned before B/T.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (auto* c : children_) {
        if (c->name_ == name) {
            return c;
        }
    }
    for (auto* c : children_) {
        if (auto* found = c->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// An empty path returns this object, and a missing name ends the walk with null. For "a/b" the
// first step looks up "a" and leaves "b".
SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = current->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

SceneObject& SceneObject::addChild(std::string name) {
    return scene_->createObject(std::move(name), this);
}

// Leaves the object in no list at all, so the caller must place it again, as setParent does, or
// free it, as destroyNow does.
void SceneObject::detachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else {
        scene_->removeRoot(*this);
    }
}

void SceneObject::setParent(SceneObject* newParent) {
    if (newParent == parent_) {
        return;
    }
    // Read before detaching, while the old parent still defines the world pose. Scale is not
    // converted, so the world size may change.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const bool wasActive = activeInHierarchy();
    detachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
    } else {
        scene_->roots_.push_back(this);
    }
    // Runs once parent_ is the new one: world (5,0,0) under an unrotated, unscaled parent at
    // (2,0,0) is stored as local (3,0,0).
    setPosition(worldPos);
    setRotation(worldRot);
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        propagateActivation(nowActive);
    }
}

void SceneObject::setLocalEulerAngles(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // Yaw about Y, then pitch about X, then roll about Z.
    localRotation_ = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                     glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 SceneObject::localEulerAngles() const {
    // Inverse of setLocalEulerAngles (Y, X, Z order).
    const glm::mat3 m = glm::mat3_cast(localRotation_);
    // glm indexes column first, so m[2][1] is the Y part of the rotated Z axis, which equals minus
    // the sine of the pitch.
    const float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would give NaN.
    const float x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about the same axis,
        // so roll is set to 0 and yaw takes both: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::degrees(glm::vec3(x, y, z));
}

// Applies scale, then rotation, then translation, and after that the parent's matrix.
glm::mat4 SceneObject::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 SceneObject::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat SceneObject::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void SceneObject::setPosition(const glm::vec3& world) {
    // Needs a parent chain without a zero scale, as the matrix has no inverse otherwise.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

void SceneObject::setRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ =
        parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void SceneObject::addComponent(std::unique_ptr<Component> component) {
    attach(std::move(component));
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before registering and activating, since the scene reaches the object through it.
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    if (activeInHierarchy()) {
        // Does nothing while the scene is asleep; awaken makes the call later. In an awake scene
        // onCreate and onEnable run right here, before addComponent returns, so values the caller
        // sets afterwards come too late for them.
        scene_->activateComponent(c);
    }
}

}  // namespace engine
