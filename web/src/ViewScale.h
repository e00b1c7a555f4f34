#pragma once

#include <algorithm>
#include <cmath>

namespace web {

// The pixel density the 3D view is drawn at in a browser, in device pixels per CSS pixel. A phone's screen
// has two or three device pixels to a CSS pixel, and filling them all costs more than the frame has:
// the view starts capped at `kCeiling` and, while frames come slower than `kSlowFrame` on average, steps
// down to `kFloor`; once they come faster than `kFastFrame` for a while it steps back up. The UI keeps
// the screen's full density, so its text stays sharp.
class ViewScale {
  public:
    static constexpr double kCeiling = 1.25;
    static constexpr double kFloor = 0.6;
    static constexpr double kSlowFrame = 1.0 / 30.0;  // seconds
    static constexpr double kFastFrame = 1.0 / 50.0;
    static constexpr double kStepDown = 0.85;  // factor per step
    static constexpr double kStepUp = 1.08;
    static constexpr double kSettleSeconds = 0.75;  // between two steps
    static constexpr double kMemorySeconds = 0.5;   // of the running average of frame intervals
    static constexpr double kLongestFrame = 0.5;    // a longer gap is a pause (a hidden page), not a frame

    // Takes one frame's interval (seconds since the previous frame).
    void addFrame(double seconds) {
        if (pinned_ || seconds <= 0.0 || seconds > kLongestFrame) {
            return;
        }
        const double weight = 1.0 - std::exp(-seconds / kMemorySeconds);
        average_ = average_ <= 0.0 ? seconds : average_ + weight * (seconds - average_);
        sinceStep_ += seconds;
        if (sinceStep_ < kSettleSeconds) {
            return;
        }
        if (average_ > kSlowFrame && density_ > kFloor) {
            step(std::max(kFloor, density_ * kStepDown));
        } else if (average_ < kFastFrame && density_ < kCeiling) {
            step(std::min(kCeiling, density_ * kStepUp));
        }
    }

    // Holds the density at `density` whatever the frame rate (tests that compare pictures).
    void pin(double density) {
        density_ = density;
        pinned_ = true;
    }
    double density() const { return density_; }
    // The share of the screen's pixels per axis the view is drawn at, for a screen of `devicePixelRatio`.
    float share(double devicePixelRatio) const {
        return static_cast<float>(std::min(1.0, density_ / std::max(devicePixelRatio, 0.1)));
    }

  private:
    void step(double density) {
        density_ = density;
        sinceStep_ = 0.0;
    }

    double density_ = kCeiling;
    double average_ = 0.0;
    double sinceStep_ = 0.0;
    bool pinned_ = false;
};

}  // namespace web
