/*
 * Forwards a component's requests to its scene and to the engine's scheduler, both reached through
 * the owning object, so object_ must be set first. Scheduled calls and routines carry the
 * component as their owner, which is how cancelling finds them.
 */
#include "engine/Component.h"

#include "engine/Printable.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"

namespace engine {

Scene& Component::scene() const {
    return object_->scene();
}

Engine& Component::engine() const {
    return object_->scene().engine();
}

void Component::warnAboutData(std::string_view what) const {
    engine().log().warning(printable(object().path()) + " (scene \"" + printable(scene().name()) +
                           "\"): " + printable(what));
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again must not activate or deactivate twice.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        // On an inactive object just the flag changes.
        if (object_->activeInHierarchy()) {
            scene().activateComponent(*this);
        }
    } else {
        scene().deactivateComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    // Differs from enabled(): an enabled component on an inactive object, whose onEnable has not
    // run, gives false.
    return enableCalled_;
}

void Component::invoke(std::function<void()> call, float delaySeconds) {
    engine().scheduler().schedule(this, std::move(call), delaySeconds);
}

void Component::invokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
    engine().scheduler().schedule(this, std::move(call), delaySeconds, repeatSeconds);
}

bool Component::isInvoking() const {
    return engine().scheduler().hasPendingCalls(this);
}

void Component::cancelInvoke() {
    engine().scheduler().cancelCalls(this);
}

void Component::startRoutine(Routine routine) {
    engine().scheduler().startRoutine(this, std::move(routine));
}

void Component::stopAllRoutines() {
    engine().scheduler().stopRoutines(this);
}

}  // namespace engine
