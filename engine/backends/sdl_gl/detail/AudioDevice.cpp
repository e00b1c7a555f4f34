/*
 * Opens SDL's sound output and lets its callback pull samples from an AudioMixer. The device opens
 * paused, so the mixer and channel count are in place before the first callback. Destruction
 * undoes both steps in reverse.
 */
#include "engine/backends/sdl_gl/detail/AudioDevice.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine::sdl_gl {

std::unique_ptr<AudioDevice> AudioDevice::open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.info(std::string("audio: no sound system (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::fill;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    d->mixer_ = std::make_unique<AudioMixer>(want.freq);
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        log.info(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
        // Destroying d here also releases the audio subsystem.
        return nullptr;
    }
    d->rate_ = have.freq;
    d->channels_ = have.channels;
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        // Closing ends the callbacks while mixer_ still exists; members are destroyed after this
        // body.
        SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* d = static_cast<AudioDevice*>(self);
    // Converts bytes to frames: 8192 bytes are 2048 floats, or 1024 stereo frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / d->channels_;
    d->mixer_->mix(reinterpret_cast<float*>(stream), frames, d->channels_);
}

}  // namespace engine::sdl_gl
