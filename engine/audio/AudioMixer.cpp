/*
 * Keeps a list of voices, each a playback position over a shared copy of a clip's samples, and
 * sums them into the output. sourcePlayed adds a voice, update refreshes its levels, and it goes
 * when its source stops or is destroyed or when mix reaches its end. update reads through the
 * voice's source pointer, so sourceGone has to arrive before a source is freed.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {

// Copies are shared by clip name, and a changed sample count or rate makes a new one. Voices still
// on the old copy keep it alive through their own shared_ptr.
std::shared_ptr<const AudioMixer::Samples> AudioMixer::samplesOf(const AudioClip& clip) {
    auto it = cache_.find(clip.name);
    if (it != cache_.end() && it->second->data.size() == clip.samples.size() &&
        it->second->rate == clip.sampleRate) {
        return it->second;
    }
    auto s = std::make_shared<Samples>();
    s->data = clip.samples;
    s->rate = clip.sampleRate > 0 ? clip.sampleRate : 44100;
    cache_.insert_or_assign(clip.name, s);
    return s;
}

// The caller must hold mutex_; locking here as well would deadlock, since std::mutex is not
// recursive.
void AudioMixer::removeVoices(const AudioSource& source, bool oneShotsToo) {
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source == &source && (oneShotsToo || !v.oneShot); }),
        voices_.end());
}

void AudioMixer::sourcePlayed(AudioSource& source, const AudioClip& clip, bool oneShot) {
    if (clip.samples.empty()) {
        return;
    }
    Voice v;
    v.source = &source;
    // Done before taking the lock, so that copying a long clip does not hold up the device thread.
    v.samples = samplesOf(clip);
    v.loop = !oneShot && source.loop;
    v.oneShot = oneShot;
    v.volume = source.volume;
    v.pitch = source.pitch;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!oneShot) {
        removeVoices(source, false);  // playing again restarts the source's own clip
    }
    voices_.push_back(std::move(v));
}

void AudioMixer::sourceStopped(AudioSource& source) {
    std::lock_guard<std::mutex> lock(mutex_);
    removeVoices(source, true);
}

void AudioMixer::sourceGone(AudioSource& source) {
    std::lock_guard<std::mutex> lock(mutex_);
    removeVoices(source, true);
}

void AudioMixer::adoptPlaying(const AudioSystem& audio) {
    // No lock is taken here because sourcePlayed takes it for each source.
    for (AudioSource* s : audio.sources()) {
        if (s->isPlaying() && s->isActiveAndEnabled()) {
            if (const AudioClip* clip = s->clip()) {
                sourcePlayed(*s, *clip, false);
            }
        }
    }
}

void AudioMixer::update(const AudioSystem& audio) {
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = std::max(0.0f, audio.masterVolume());
    paused_ = audio.paused();
    for (Voice& v : voices_) {
        // The voice's source is alive: a destroyed source removes its voices first (sourceGone).
        v.volume = std::max(0.0f, v.source->volume);
        v.pitch = std::clamp(v.source->pitch, 0.05f, 4.0f);
    }
}

void AudioMixer::mix(float* out, int frames, int channels) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused_) {
        return;  // every voice keeps its position
    }
    for (Voice& v : voices_) {
        const std::vector<float>& data = v.samples->data;
        const auto length = static_cast<double>(data.size());
        // Samples to advance per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device
        // moves 0.5, so every second frame falls midway between two samples.
        const double step = static_cast<double>(v.pitch) * v.samples->rate / deviceRate_;
        const float gain = v.volume * master_;
        for (int f = 0; f < frames && v.position < length; ++f) {
            const auto i = static_cast<std::size_t>(v.position);
            // The last sample blends towards the first when looping, which avoids a jump at the
            // seam, and otherwise towards itself.
            const std::size_t j = i + 1 < data.size() ? i + 1 : (v.loop ? 0 : i);
            const auto t = static_cast<float>(v.position - static_cast<double>(i));
            const float s = (data[i] + (data[j] - data[i]) * t) * gain;
            for (int c = 0; c < channels; ++c) {
                out[f * channels + c] += s;
            }
            v.position += step;
            if (v.loop && v.position >= length) {
                // Keeps the overshoot: with length 100, position 100.5 becomes 0.5, so the loop
                // does not drift.
                v.position = std::fmod(v.position, length);
            }
        }
    }
    // Looping voices were wrapped below their length above, so only finished ones are dropped
    // here.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return v.position >= static_cast<double>(v.samples->data.size());
                                 }),
                  voices_.end());
    // Clamped after the full sum, so the order of voices has no influence: two at 0.7 give 1.4,
    // then 1.0.
    for (int k = 0; k < frames * channels; ++k) {
        out[k] = std::clamp(out[k], -1.0f, 1.0f);
    }
}

std::size_t AudioMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

}  // namespace engine
