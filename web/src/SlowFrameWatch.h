#pragma once

#include <cmath>

namespace web {

// Tells once when a browser's frames stay slow although the 3D view is drawn at its lowest density: then
// the game starts on Low graphics (no shadows, no effects), unless the player chose the graphics already.
// It waits `kWarmUpSeconds` of frames first, so that loading and the first frames' compiles do not count.
class SlowFrameWatch {
  public:
    static constexpr double kWarmUpSeconds = 3.0;
    static constexpr double kPoorFrame = 1.0 / 24.0;  // seconds, on average
    static constexpr double kMemorySeconds = 1.0;     // of the running average
    static constexpr double kLongestFrame = 0.5;      // a longer gap is a pause, not a frame

    // Takes one frame's interval; `atLowestDensity` says the view cannot get cheaper. True once, on the
    // frame that finds the frame rate poor.
    bool addFrame(double seconds, bool atLowestDensity) {
        if (told_ || seconds <= 0.0 || seconds > kLongestFrame) {
            return false;
        }
        const double weight = 1.0 - std::exp(-seconds / kMemorySeconds);
        average_ = average_ <= 0.0 ? seconds : average_ + weight * (seconds - average_);
        watched_ += seconds;
        if (watched_ >= kWarmUpSeconds && atLowestDensity && average_ > kPoorFrame) {
            told_ = true;
            return true;
        }
        return false;
    }
    // Nothing to watch for (the player chose the graphics, or the watch told already).
    void stop() { told_ = true; }

  private:
    double average_ = 0.0;
    double watched_ = 0.0;
    bool told_ = false;
};

}  // namespace web
