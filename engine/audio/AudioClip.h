#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound, synthesised by the project. Headless runs need only the name and length.
struct AudioClip {
    std::string name;
    float lengthSeconds = 1.0f;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1; may be empty headless
};

}  // namespace engine
