#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::sdl_gl {

// Counts the renderer's draw calls and, when timing is on, how long each pass of a frame takes. Timing
// waits for the GPU at every pass boundary (glFinish), so it is for measurements only: with it off a mark
// costs nothing.
class PassClock {
  public:
    struct Pass {
        std::string_view name;
        double milliseconds = 0.0;  // summed over the frames since reset()
        std::size_t draws = 0;      // likewise
    };

    void setTiming(bool on) { timing_ = on; }
    bool timing() const { return timing_; }
    void countDraw() { ++draws_; }
    // Draw calls since the process started (every frame, timing or not).
    std::size_t draws() const { return draws_; }

    // Starts a frame: the time up to the first mark belongs to no pass.
    void beginFrame();
    // Ends the pass that ran since the previous mark (or the frame's start) and names it `pass`.
    void mark(std::string_view pass);
    // Frames timed and the passes seen, in the order they first ran.
    long frames() const { return frames_; }
    const std::vector<Pass>& passes() const { return passes_; }
    void reset();

  private:
    using Clock = std::chrono::steady_clock;

    bool timing_ = false;
    std::size_t draws_ = 0;
    std::size_t drawsAtMark_ = 0;
    Clock::time_point last_;
    long frames_ = 0;
    std::vector<Pass> passes_;
};

}  // namespace engine::sdl_gl
