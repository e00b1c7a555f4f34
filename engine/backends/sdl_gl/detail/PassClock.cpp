/*
 * Charges each pass with the time and draw calls since the previous mark, by difference from
 * values saved there.
 */
#include "engine/backends/sdl_gl/detail/PassClock.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::sdl_gl {

void PassClock::beginFrame() {
    if (!timing_) {
        return;
    }
    // Waits out earlier GPU work, so that it is not charged to the first pass.
    glFinish();
    ++frames_;
    last_ = Clock::now();
    drawsAtMark_ = draws_;
}

void PassClock::mark(std::string_view pass) {
    if (!timing_) {
        return;
    }
    glFinish();
    const Clock::time_point now = Clock::now();
    auto it = std::find_if(passes_.begin(), passes_.end(), [pass](const Pass& p) { return p.name == pass; });
    if (it == passes_.end()) {
        // The name is kept as a view, so its characters must outlive the entry, as a string
        // literal's do.
        it = passes_.insert(passes_.end(), Pass{pass, 0.0, 0});
    }
    it->milliseconds += std::chrono::duration<double, std::milli>(now - last_).count();
    it->draws += draws_ - drawsAtMark_;
    last_ = now;
    drawsAtMark_ = draws_;
}

void PassClock::reset() {
    frames_ = 0;
    passes_.clear();
}

}  // namespace engine::sdl_gl
