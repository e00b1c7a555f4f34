/*
 * Stores clips by name, a bounded list of audio events and the registered sources, which it points
 * to but does not own.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

const AudioClip* AudioSystem::clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void AudioSystem::addClip(AudioClip clip) {
    // Copied first because the clip is moved into the map, name included. A clip with the same
    // name is replaced.
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

void AudioSystem::record(AudioEvent event) {
    constexpr std::size_t kMaxEvents = 4096;  // a long headless session keeps only the recent record
    if (events_.size() >= kMaxEvents) {
        // Dropping the oldest 2048 together means the shift happens once per 2048 records, not on
        // each one.
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    }
    events_.push_back(std::move(event));
}

void AudioSystem::removeSource(AudioSource& s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &s), sources_.end());
}

}  // namespace engine
