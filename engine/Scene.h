#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class Component;
class Engine;
class SceneObject;

// Owns the scene objects of one loaded scene and drives their components' lifecycle. A scene is built
// "asleep" (no lifecycle calls) and then woken, so that every component is created and enabled before any
// of them starts.
class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<SceneObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    // Slash-separated path of names from a root object ("Canvas/Panel/Button").
    SceneObject* find(std::string_view path) const;
    SceneObject* findWithTag(std::string_view tag) const;  // active objects only
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;

    // Materials defined by the scene file, by name.
    Material& addMaterial(Material material);
    const Material* material(std::string_view name) const;

    // Takes over every object, component and material of `built`, which is asleep and stays empty: a scene
    // built ahead (to check its file) becomes this one without being built again. This scene is asleep and
    // empty.
    void adopt(Scene& built);

    // Runs create and enable on every component of the active objects, in tree order.
    void awaken();
    bool isAwake() const { return awake_; }

    // Frame phases, called by the engine.
    bool runStartPass();  // returns true when some component started
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void flushDestroyed();

    template <class F>
    void forEachComponent(F&& f) const {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            f(*components_[i]);
        }
    }
    template <class T>
    T* findComponent() const {
        for (auto* c : components_) {
            if (auto* t = dynamic_cast<T*>(c)) {
                return t;
            }
        }
        return nullptr;
    }

  private:
    friend class SceneObject;
    friend class Component;
    friend class Engine;

    void registerComponent(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void markDestroyed(SceneObject& object);
    void destroyNow(SceneObject& object);
    void teardown();
    void moveToScene(SceneObject& root, Scene& target);
    void removeRoot(SceneObject& object);
    void join(Component& c);   // into the creation order and the tick lists
    void leave(Component& c);  // out of them
    bool startBatch(std::vector<Component*>& batch);
    static bool earlier(const Component* a, const Component* b);  // in creation order

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool awake_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;  // creation order
    // The components of each per-frame hook, in creation order (see Component::ticks).
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> pendingStart_;  // enabled and not yet started, in any order
    std::uint64_t nextOrder_ = 0;
    std::vector<SceneObject*> pendingDestroy_;
    // Room kept for the lists that start components and destroy objects (see runStartPass).
    std::vector<Component*> spareStarts_;
    std::vector<SceneObject*> spareDestroys_;
    std::vector<SceneObject*> spareSubtree_;
    std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
