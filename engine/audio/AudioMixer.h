#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Mixes the playing sources into an interleaved float stream. The frame-loop thread reports plays and
// stops (as the engine's audio output) and copies each source's volume and pitch once a frame; the
// device thread pulls samples. One lock guards the voices; sources are only compared, never read, on
// the device thread.
class AudioMixer : public AudioOutput {
  public:
    explicit AudioMixer(int deviceRate) : deviceRate_(deviceRate) {}

    void sourcePlayed(AudioSource& source, const AudioClip& clip, bool oneShot) override;
    void sourceStopped(AudioSource& source) override;
    void sourceGone(AudioSource& source) override;

    // Frame-loop thread: volume, pitch, master volume and pause as the game set them this frame.
    void update(const AudioSystem& audio);
    // Starts the sources that were already playing before the mixer was attached.
    void adoptPlaying(const AudioSystem& audio);
    // Device thread: fills `frames` frames of `channels` interleaved samples.
    void mix(float* out, int frames, int channels);

    std::size_t voiceCount() const;

  private:
    struct Samples {
        std::vector<float> data;
        int rate = 44100;
    };
    struct Voice {
        const AudioSource* source = nullptr;
        std::shared_ptr<const Samples> samples;
        double position = 0.0;
        bool loop = false;
        bool oneShot = false;
        float volume = 1.0f;
        float pitch = 1.0f;
    };
    std::shared_ptr<const Samples> samplesOf(const AudioClip& clip);
    void removeVoices(const AudioSource& source, bool oneShotsToo);

    int deviceRate_;
    float master_ = 1.0f;
    bool paused_ = false;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<std::string, std::shared_ptr<const Samples>, std::less<>> cache_;  // frame-loop thread only
};

}  // namespace engine
