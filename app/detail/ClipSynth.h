#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSystem;
}

namespace app {

// Makes the game's sounds from nothing (no sample files): interface clicks and jingles, a looping music
// track and a looping engine drone whose pitch the vehicle's source follows.
class ClipSynth {
  public:
    static constexpr int kSampleRate = 44100;

    // Names of the clips it makes.
    static std::vector<std::string_view> names();
    // The clip called `name`; an empty clip (no samples) when the name is not one of names().
    static engine::AudioClip make(std::string_view name);
    // Adds every clip the audio system lacks (or has only as a silent placeholder). Returns how many.
    static int addMissing(engine::AudioSystem& audio);
};

}  // namespace app
