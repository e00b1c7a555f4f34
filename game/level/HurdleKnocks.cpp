/*
 * Keeps one entry per hurdle with the time of its latest contact, and judges the next contact by
 * the gap.
 */
#include "game/level/HurdleKnocks.h"

#include <algorithm>

namespace game {

bool HurdleKnocks::Touch(const engine::SceneObject& hurdle, double now) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touched& t) { return t.hurdle == &hurdle; });
    if (it == touches_.end()) {
        touches_.push_back({&hurdle, now});
        return true;
    }
    const bool fresh = now - it->at >= kRearmSeconds;
    // Moved on by repeated contacts too: a cone touched every 0.5 s stays one knock however long
    // it is pushed.
    it->at = now;
    return fresh;
}

}  // namespace game
