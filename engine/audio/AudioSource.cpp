/*
 * Turns play and stop requests into recorded events and, when an output is attached, into calls on
 * it. The event is recorded first and without regard to the output, so a headless run leaves the
 * same trace. Enabling registers the source with the audio system, and destruction undoes that.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

const AudioClip* AudioSource::clip() const {
    return engine().audio().clip(clipName);
}

void AudioSource::play() {
    // Set even with no output or clip, so that a mixer attached later can find this source through
    // adoptPlaying.
    playing_ = true;
    engine().audio().record({AudioEvent::Kind::Play, object().path(), clipName});
    if (auto* out = engine().audio().output(); out && clip() && isActiveAndEnabled()) {
        out->sourcePlayed(*this, *clip(), false);
    }
}

void AudioSource::stop() {
    playing_ = false;
    engine().audio().record({AudioEvent::Kind::Stop, object().path(), clipName});
    if (auto* out = engine().audio().output()) {
        out->sourceStopped(*this);
    }
}

// Leaves playing_ alone: one-shots do not count as the source's own clip playing.
void AudioSource::playOneShot(const AudioClip& c) {
    engine().audio().record({AudioEvent::Kind::PlayOneShot, object().path(), c.name});
    if (auto* out = engine().audio().output(); out && isActiveAndEnabled()) {
        out->sourcePlayed(*this, c, true);
    }
}

void AudioSource::playOneShot(const std::string& name) {
    if (const AudioClip* c = engine().audio().clip(name)) {
        playOneShot(*c);
    } else {
        // An unknown name is still recorded; for a known one the other overload does it, so each
        // call gives one event.
        engine().audio().record({AudioEvent::Kind::PlayOneShot, object().path(), name});
    }
}

void AudioSource::onEnable() {
    // onEnable can run repeatedly, and a second registration would list the source twice.
    if (!registered_) {
        engine().audio().addSource(*this);
        registered_ = true;
    }
    if (playOnAwake) {
        play();
    }
}

void AudioSource::onDisable() {
    // A disabled source falls silent, like its object leaving the scene.
    if (auto* out = engine().audio().output()) {
        out->sourceStopped(*this);
    }
    playing_ = false;
}

void AudioSource::onDestroy() {
    if (registered_) {
        if (auto* out = engine().audio().output()) {
            // The output must drop its pointers to this source while the object still exists.
            out->sourceGone(*this);
        }
        engine().audio().removeSource(*this);
        registered_ = false;
    }
}

}  // namespace engine
