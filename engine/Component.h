#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Routine;
class Scene;
class SceneObject;

// The per-frame hooks a component takes part in. The engine walks, each frame, only the components that
// tick, so a component that overrides onUpdate, onLateUpdate or onFixedUpdate names that hook in ticks().
enum class Tick : std::uint8_t { None = 0, Update = 1, LateUpdate = 2, FixedUpdate = 4 };
constexpr Tick operator|(Tick a, Tick b) {
    return static_cast<Tick>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool ticksOn(Tick set, Tick hook) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(hook)) != 0;
}

// Base of everything that sits on a scene object. Lifecycle, in order: onCreate (the first time the object
// is active in the hierarchy), onEnable (each time it becomes active and enabled), onStart (once, before its
// first frame, after every component of the loaded scene was created and enabled), onUpdate and
// onLateUpdate (every frame while active and enabled, for the components whose ticks() name them), onDisable,
// onDestroy. Delayed calls and routines a component scheduled die with it.
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // The per-frame hooks this component takes part in (asked once, when it joins a scene).
    virtual Tick ticks() const { return Tick::None; }

    // Lifecycle hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contact callbacks, with the other scene object.
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onTriggerExit(SceneObject& /*other*/) {}
    virtual void onCollisionEnter(SceneObject& /*other*/) {}

    // Logs a warning about this component's scene data that names where it sits:
    //   warning: <object path> (scene "<scene>"): <what>
    void warnAboutData(std::string_view what) const;

    // Delayed calls on scaled game time, owned by this component.
    void invoke(std::function<void()> call, float delaySeconds);
    void invokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
    bool isInvoking() const;
    void cancelInvoke();

    // Delayed routines (engine/Routine.h): starts `routine` now; it runs up to its first wait.
    void startRoutine(Routine routine);
    void stopAllRoutines();

  private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyed_ = false;
    bool startPending_ = false;  // in its scene's list of components waiting to start
    std::uint64_t order_ = 0;    // place in its scene's creation order
};

}  // namespace engine
