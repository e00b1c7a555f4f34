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

    // The same in small steps, for a frame loop that must not stall: each step makes one part (a short
    // clip whole, or one second of a music loop); a clip is added once it is whole.
    class Batch {
      public:
        // The clips `audio` lacks now; `audio` must outlive the batch.
        explicit Batch(engine::AudioSystem& audio);
        // Makes the next part. Returns whether any part is left to make.
        bool step();
        // Makes parts (one at least) until `seconds` have passed. Returns whether any part is left.
        bool makeFor(double seconds);
        int added() const { return static_cast<int>(next_); }

      private:
        engine::AudioSystem& audio_;
        std::vector<std::string_view> missing_;
        std::size_t next_ = 0;  // the clip being made
        int part_ = 0;          // its next part
        std::vector<float> samples_;
    };
};

}  // namespace app
