#pragma once

#include <cstdint>

namespace engine {

// Frame clock. `timeScale` is the global freeze switch: scaled time stands still at 0 and runs slower
// below 1. Physics runs on `fixedDeltaTime` steps of scaled time.
struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled duration of the current frame
    float unscaledDeltaTime = 0.0f;  // wall-clock duration of the current frame
    double time = 0.0;               // scaled time since the engine started
    double unscaledTime = 0.0;
    float fixedDeltaTime = 1.0f / 60.0f;
    std::uint64_t frameCount = 0;
};

}  // namespace engine
