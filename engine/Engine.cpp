/*
 * Owns the game's services and scenes and advances them one frame at a time. Two scenes can be
 * live together: the persistent one, which lasts as long as the engine, and the active one, which
 * a load replaces. The start, fixed, update and late phases walk the persistent scene first. Load
 * requests made during a frame are only noted, and finishFrame carries them out once nothing is
 * walking the scenes.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/FileShelf.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Effects.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneError.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr int kMaxFixedStepsPerFrame = 8;  // catch-up cap: a long frame does not spiral

// Liveness is tested right before each call, so a component that an earlier callback disabled is
// passed over. Walking by index holds no iterator across f, which may add components.
template <class F>
void forEachLiveComponent(SceneObject& object, F&& f) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.isActiveAndEnabled()) {
            f(c);
        }
    }
}

}  // namespace

Engine::Engine() : Engine(nullptr) {}

void Engine::setShelf(std::unique_ptr<FileShelf> shelf) {
    shelf_ = std::move(shelf);
}

// Null arguments get defaults: an owned log and fresh preferences. A log passed in stays the
// caller's and is used through a bare pointer, so it must outlive the engine.
Engine::Engine(std::unique_ptr<Preferences> prefs, Log* log)
    : ownedLog_(log ? nullptr : std::make_unique<Log>()),
      log_(log ? log : ownedLog_.get()),
      time_(std::make_unique<Time>()),
      scheduler_(std::make_unique<Scheduler>(*time_)),
      prefs_(prefs ? std::move(prefs) : std::make_unique<Preferences>(*log_)),
      shelf_(std::make_unique<MemoryShelf>()),
      platform_(std::make_unique<Platform>(*log_)),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<AudioSystem>()),
      renderSettings_(std::make_unique<RenderSettings>()),
      effects_(std::make_unique<Effects>()),
      registry_(std::make_unique<ComponentRegistry>()),
      ui_(std::make_unique<UiSystem>(*this)),
      physics_(std::make_unique<NullPhysicsWorld>()),
      persistentScene_(std::make_unique<Scene>(*this, "kept across loads", -1)) {
    persistentScene_->awaken();
}

Engine::~Engine() {
    // Scenes go before the services their components may still use while being torn down, and the
    // preferences are flushed last to include what that teardown wrote.
    unloadActiveScene();
    persistentScene_.reset();
    prefs_->flush();
}

void Engine::setPhysics(std::unique_ptr<PhysicsWorld> physics) {
    // Null becomes a NullPhysicsWorld, so physics_ can be called without a check.
    physics_ = physics ? std::move(physics) : std::make_unique<NullPhysicsWorld>();
}

void Engine::loadScene(int buildIndex) {
    // A second request in the same frame replaces the first. The index is checked when the load
    // happens, not here.
    pendingLoad_ = buildIndex;
}

void Engine::reloadActiveScene() {
    pendingLoad_ = activeSceneIndex();
}

int Engine::activeSceneIndex() const {
    return activeScene_ ? activeScene_->buildIndex() : -1;
}

Scene& Engine::activeScene() {
    return activeScene_ ? *activeScene_ : *persistentScene_;
}

void Engine::unloadActiveScene() {
    if (activeScene_) {
        // Physics is told while the scene's objects still exist.
        physics_->sceneUnloading(*this);
        activeScene_.reset();
    }
    // The scene's look goes with it; the player's graphics choice stays.
    const GraphicsQuality graphics = renderSettings_->graphics;
    *renderSettings_ = RenderSettings{};
    renderSettings_->graphics = graphics;
    effects_->clear();
}

void Engine::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= buildListSize()) {
        throw SceneError("no scene with build index " + std::to_string(buildIndex) + " (the build list has " +
                         std::to_string(buildListSize()) + ")");
    }
    loadSceneNow(buildList_[static_cast<std::size_t>(buildIndex)].name,
                 buildList_[static_cast<std::size_t>(buildIndex)].build, buildIndex);
}

// The old scene is gone before the new one is built, so if build throws, no scene is active.
Scene& Engine::loadSceneNow(const std::string& name, const SceneBuilder& build, int buildIndex) {
    unloadActiveScene();
    auto scene = std::make_unique<Scene>(*this, name, buildIndex);
    build(*scene);
    activeScene_ = std::move(scene);
    fixedAccumulator_ = 0.0;
    // activeScene_ is set before this call, so code run while the scene awakens already finds the
    // new scene through the engine. Physics hears of it afterwards.
    activeScene_->awaken();
    physics_->sceneLoaded(*this, *activeScene_);
    return *activeScene_;
}

void Engine::keepAcrossLoads(SceneObject& root) {
    if (&root.scene() == persistentScene_.get() || root.parent()) {
        return;  // already kept, or not a root object
    }
    root.scene().moveToScene(root, *persistentScene_);
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    if (activeScene_) {
        if (auto* o = activeScene_->findWithTag(tag)) {
            return o;
        }
    }
    return persistentScene_->findWithTag(tag);
}

SceneObject* Engine::find(std::string_view path) const {
    if (activeScene_) {
        if (auto* o = activeScene_->find(path)) {
            return o;
        }
    }
    return persistentScene_->find(path);
}

void Engine::runStartPasses() {
    // Components enabled by another's start also start now; bounded so a pathological scene cannot spin.
    for (int pass = 0; pass < 64; ++pass) {
        bool any = persistentScene_->runStartPass();
        if (activeScene_) {
            // The call stands left of the || so that it runs even when the persistent scene has
            // already started something.
            any = activeScene_->runStartPass() || any;
        }
        if (!any) {
            break;
        }
    }
}

void Engine::runFixedSteps() {
    // Leftover time carries over: with steps of 0.02 s, a 0.05 s frame runs two steps and keeps
    // 0.01 s. A covered frame adds nothing.
    fixedAccumulator_ += time_->deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= time_->fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        persistentScene_->runFixedUpdate();
        if (activeScene_) {
            activeScene_->runFixedUpdate();
        }
        physics_->step(*this, time_->fixedDeltaTime);
        fixedAccumulator_ -= time_->fixedDeltaTime;
        ++steps;
    }
    // Drops the backlog at the cap. With 0.02 s steps, a 1 s frame runs eight, using 0.16 s, and
    // the remaining 0.84 s is cut to 0.02 s, one step for the next frame.
    if (steps == kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = std::min(fixedAccumulator_, static_cast<double>(time_->fixedDeltaTime));
    }
}

// The frame, phase by phase. The order matters where noted.
void Engine::runFrame(float unscaledDeltaSeconds) {
    // Time: the scale set during the previous frame applies to this one; a covered game stands still.
    covered_ = coveredWhile_ && coveredWhile_();
    audio_->setPaused(covered_);
    time_->frameCount++;
    time_->unscaledDeltaTime = unscaledDeltaSeconds;
    // At a time scale of 0.5, a 0.016 s frame advances the game by 0.008 s. Unscaled time runs on
    // even while covered.
    time_->deltaTime = covered_ ? 0.0f : unscaledDeltaSeconds * time_->timeScale;
    time_->time += time_->deltaTime;
    time_->unscaledTime += unscaledDeltaSeconds;

    // Input reaches the widgets before any component runs this frame.
    ui_->processInput();
    // Components enabled since the last frame start before anything calls them.
    runStartPasses();
    // Fixed physics steps; contact callbacks happen inside the steps.
    runFixedSteps();
    // Per-frame updates.
    persistentScene_->runUpdate();
    if (activeScene_) {
        activeScene_->runUpdate();
    }
    // Delayed calls and routines that are due.
    scheduler_->run();
    // Late updates: cameras follow what moved this frame.
    persistentScene_->runLateUpdate();
    if (activeScene_) {
        activeScene_->runLateUpdate();
    }
    // UI layout and animator tweens, passing effects, then drawing.
    ui_->update();
    effects_->update(covered_ ? 0.0f : unscaledDeltaSeconds);  // they wait under a full-screen ad
    if (renderer_) {
        renderer_->render(*this);
    }
    finishFrame();
}

void Engine::finishFrame() {
    // Destruction and scene loads come last, so nothing disappears while the frame walks it.
    if (activeScene_) {
        activeScene_->flushDestroyed();
    }
    persistentScene_->flushDestroyed();
    prefs_->flush();
    for (auto& hook : endOfFrameHooks_) {
        hook();
    }
    input_->endFrame();
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Cleared before loading, so a loadScene call made while the new scene awakens survives to
        // the next frame, and a load that throws is not repeated.
        pendingLoad_.reset();
        loadSceneNow(index);
    }
}

void Engine::runFor(float seconds, float frameSeconds) {
    // Rounds to the nearest whole frame, with at least one: 0.1 s in 0.03 s frames gives 3.33 +
    // 0.5, cut to 3. frameSeconds must be above zero.
    const int frames = std::max(1, static_cast<int>(seconds / frameSeconds + 0.5f));
    for (int i = 0; i < frames; ++i) {
        runFrame(frameSeconds);
    }
}

void Engine::reportTriggerEnter(SceneObject& a, SceneObject& b) {
    if (!a.activeInHierarchy() || !b.activeInHierarchy()) {
        return;
    }
    forEachLiveComponent(a, [&b](Component& c) { c.onTriggerEnter(b); });
    forEachLiveComponent(b, [&a](Component& c) { c.onTriggerEnter(a); });
}

void Engine::reportTriggerExit(SceneObject& a, SceneObject& b) {
    // Unlike the enter reports, this does not require both objects to be active, so a live
    // component still hears the exit when the other object was switched off.
    forEachLiveComponent(a, [&b](Component& c) { c.onTriggerExit(b); });
    forEachLiveComponent(b, [&a](Component& c) { c.onTriggerExit(a); });
}

void Engine::reportCollisionEnter(SceneObject& a, SceneObject& b) {
    if (!a.activeInHierarchy() || !b.activeInHierarchy()) {
        return;
    }
    forEachLiveComponent(a, [&b](Component& c) { c.onCollisionEnter(b); });
    forEachLiveComponent(b, [&a](Component& c) { c.onCollisionEnter(a); });
}

}  // namespace engine
