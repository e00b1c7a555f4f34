/*
 * Plays the click, checkpoint and win clips, and stops or starts the two audio sources as events
 * report a pause, a reset, a failure, time running out or a win. The handlers for those events go
 * through StopAllSounds, whose false argument means play again. The stored "sound" and "music"
 * switches are read afresh on each such call, so no copy of them has to be kept up to date.
 */
#include "game/hud/SoundManager.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"

namespace game {
namespace {

// A null source is accepted here and in stop, so the handlers can pass an unassigned one without
// testing it.
void play(engine::AudioSource* source) {
    if (source) {
        source->play();
    }
}

void stop(engine::AudioSource* source) {
    if (source) {
        source->stop();
    }
}

}  // namespace

void SoundManager::onEnable() {
    subscriptions_.add(EventManager::ClickSoundEvent, this, &SoundManager::ClickSoundPlay);
    subscriptions_.add(EventManager::CheckPointPickEvent, this, &SoundManager::CheckPointSoundPlay);
    subscriptions_.add(EventManager::GamePauseEvent, this, &SoundManager::StopAllSounds);
    subscriptions_.add(EventManager::ResetVehicleEvent, this, &SoundManager::PlayAllSounds);
    subscriptions_.add(EventManager::GameFailEvent, this, &SoundManager::StopSounds);
    subscriptions_.add(EventManager::GameTimeUpEvent, this, &SoundManager::StopSounds);
    subscriptions_.add(EventManager::GameCompleteEvent, this, &SoundManager::GameCompleteSoundPlay);
}

void SoundManager::onDisable() {
    subscriptions_.clear();
}

void SoundManager::onStart() {
    // Only stops: whether a source plays by itself is up to the scene. Absent counts as off here.
    if (engine().prefs().getInt(keys::sound, 0) == 0) {
        stop(generalMusicSource);
    }
    if (engine().prefs().getInt(keys::music, 0) == 0) {
        stop(backGroundMusicSource);
    }
}

// Only 1 counts as on, while onStart stops a source only on 0.
bool SoundManager::switchedOn(std::string_view key) const {
    return engine().prefs().getInt(key, 0) == 1;
}

void SoundManager::playOneShot(const std::string& clip) {
    if (switchedOn(keys::sound) && generalMusicSource) {
        generalMusicSource->playOneShot(clip);
    }
}

void SoundManager::StopBackGroundSound(bool isstop) {
    // Does not look at the "music" switch, unlike StopAllSounds: false starts the music whatever
    // is stored, so the caller decides.
    isstop ? stop(backGroundMusicSource) : play(backGroundMusicSource);
}

void SoundManager::StopGenericSoundSound(bool isstop) {
    isstop ? stop(generalMusicSource) : play(generalMusicSource);
}

void SoundManager::ClickSoundPlay() {
    playOneShot(clickSound);
}

void SoundManager::CheckPointSoundPlay() {
    playOneShot(checkPointPick);
}

// Bound directly to the pause event, so true means paused. On false each source has its own
// switch, and a setting changed during the pause takes effect here.
void SoundManager::StopAllSounds(bool isStop) {
    if (isStop) {
        stop(backGroundMusicSource);
        stop(generalMusicSource);
        return;
    }
    if (switchedOn(keys::music)) {
        play(backGroundMusicSource);
    }
    if (switchedOn(keys::sound)) {
        play(generalMusicSource);
    }
}

// Gives the reset event, which carries no flag, a handler that resumes whatever is switched on.
void SoundManager::PlayAllSounds() {
    StopAllSounds(false);
}

void SoundManager::StopSounds() {
    StopAllSounds(true);
}

void SoundManager::GameCompleteSoundPlay() {
    if (!switchedOn(keys::sound)) {
        return;  // the music plays on through the completion dialog
    }
    // Has to come before the clip, because the clip plays on generalMusicSource and a later stop
    // would act on that same source.
    StopAllSounds(true);
    if (generalMusicSource) {
        generalMusicSource->playOneShot(GameCompleteSound);
    }
}

}  // namespace game
