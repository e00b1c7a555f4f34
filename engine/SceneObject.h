#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Component.h is left out on purpose: the component templates below need the base only where they are
// used, and a component's own header brings it.
class Component;
class Scene;

// A node of the scene tree. Position and rotation are kept local to the parent; world values are derived.
// Axes: +X right, +Y up, +Z forward.
class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag) { tag_ = tag; }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating runs enable (and, the first time, create) on the components of the subtree that become
    // active in the hierarchy; deactivating runs disable on them.
    void setActive(bool active);

    // Runs `build` on this object the first time it is active in the hierarchy of an awake scene, before
    // any of its components is enabled: a subtree that is made only if it is ever shown.
    void buildWhenActive(std::function<void(SceneObject&)> build) { pendingBuild_ = std::move(build); }
    bool buildPending() const { return static_cast<bool>(pendingBuild_); }
    // Runs the build that waits for the first activation now (for a lookup inside the subtree first).
    void buildNow();

    // Marks the object for destruction at the end of the frame.
    void destroy();
    bool isDestroyed() const { return destroyed_; }
    // Moves this root object out of its scene so that scene loads do not destroy it.
    void keepAcrossLoads();

    Scene& scene() const { return *scene_; }

    // Tree.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const;  // direct children only
    SceneObject* findDescendant(std::string_view name) const;
    // Slash-separated path of child names below this object ("a/b/c").
    SceneObject* findPath(std::string_view path) const;
    std::string path() const;
    SceneObject& addChild(std::string name);
    // Re-parents keeping the world pose.
    void setParent(SceneObject* newParent);

    // Transform.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void setLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::mat4 localToWorld() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    void addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) {
            return t;
        }
        for (auto* c : children_) {
            if (auto* t = c->getComponentInChildren<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Walks the subtree depth-first, this object first.
    template <class F>
    void forEachInSubtree(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) {
            children_[i]->forEachInSubtree(f);
        }
    }

    // Liveness token for references that may outlive the object (see ObjectRef).
    const std::shared_ptr<int>& lifeToken() const { return life_; }

  private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void propagateActivation(bool nowActive);
    void detachFromParent();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;  // owned by the scene
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::function<void(SceneObject&)> pendingBuild_;
};

// A reference to a scene object that reads as null once the object is gone (destroyed or its scene
// unloaded). For state that outlives a scene, such as class-wide fields.
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(SceneObject* object)  // NOLINT: implicit by design, like a pointer
        : object_(object), life_(object ? std::weak_ptr<int>(object->lifeToken()) : std::weak_ptr<int>()) {}
    SceneObject* get() const { return life_.expired() ? nullptr : object_; }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const SceneObject* other) const { return get() == other; }

  private:
    SceneObject* object_ = nullptr;
    std::weak_ptr<int> life_;
};

}  // namespace engine
