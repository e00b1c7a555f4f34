/*
 * Joins five sandbox networks to one shared core, which supplies the screen, journal, settings,
 * clock and callback queue. Control comes in through pump(), and AppLovin events find their
 * receiver through a lookup from object name to component. Destruction uninstalls the platform,
 * then empties the queue while the networks still exist.
 */
#include "adsdk/SandboxPlatform.h"

#include "adsdk/detail/SandboxCore.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace adsdk {
namespace {

// One root and its descendants are finished before the next root is tried, so with duplicate names
// the first root holding a match wins.
engine::SceneObject* findNamed(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* root : scene.roots()) {
        if (root->name() == name) {
            return root;
        }
        if (engine::SceneObject* found = root->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

SandboxAppLovin::ReceiverLookup receiverLookup(engine::Engine* engine) {
    if (!engine) {
        return {};
    }
    // The search runs anew at each call, so a receiver object made after the platform is still
    // found. The engine must outlive the use of this lookup.
    return [engine](const std::string& name) -> AppLovinEventReceiver* {
        engine::SceneObject* object =
            engine->hasActiveScene() ? findNamed(engine->activeScene(), name) : nullptr;
        if (!object) {
            object = findNamed(engine->persistentScene(), name);
        }
        if (!object || object->isDestroyed()) {
            return nullptr;
        }
        for (const auto& component : object->components()) {
            if (auto* receiver = dynamic_cast<AppLovinEventReceiver*>(component.get())) {
                return receiver;
            }
        }
        return nullptr;
    };
}

}  // namespace

SandboxPlatform::SandboxPlatform(engine::Engine* engine, SandboxConfig config)
    : core_(std::make_shared<SandboxCore>(std::move(config))),
      admob_(core_),
      audience_(core_),
      unity_(core_),
      appLovin_(core_, receiverLookup(engine)),
      chartboost_(core_) {}

SandboxPlatform::~SandboxPlatform() {
    // Another platform may have been installed since; that one stays in place.
    if (current() == this) {
        install(nullptr);
    }
    // Queued callbacks point into the networks: drop them before the networks go.
    core_->queue().clear();
}

AdScreen& SandboxPlatform::screen() {
    return core_->screen();
}

void SandboxPlatform::pump(double unscaledNow) {
    core_->pump(unscaledNow);
}

Journal& SandboxPlatform::journal() {
    return core_->journal();
}

SandboxConfig& SandboxPlatform::config() {
    return core_->config();
}

double SandboxPlatform::now() const {
    return core_->now();
}

}  // namespace adsdk
