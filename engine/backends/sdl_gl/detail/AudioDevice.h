#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"

namespace engine {
class Log;
}

namespace engine::sdl_gl {

// The SDL sound device, fed by a mixer. A machine without one is not an error: `open` logs one line and
// the game runs silent.
class AudioDevice {
  public:
    // Null (after one log line) when no device opens.
    static std::unique_ptr<AudioDevice> open(Log& log);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioMixer& mixer() { return *mixer_; }
    int sampleRate() const { return rate_; }

  private:
    AudioDevice() = default;
    static void fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int rate_ = 44100;
    int channels_ = 2;
    std::unique_ptr<AudioMixer> mixer_;
};

}  // namespace engine::sdl_gl
