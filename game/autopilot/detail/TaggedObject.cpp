/*
 * Finds a tagged object through a cached reference and searches the scene again when that
 * reference fails a check.
 */
#include "game/autopilot/detail/TaggedObject.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace game::autopilot {
namespace {

constexpr std::uint64_t kSearchEveryFrames = 6;

}  // namespace

engine::SceneObject* TaggedObject::find(engine::Engine& engine) {
    engine::SceneObject* o = cached_.get();
    if (o && !o->isDestroyed() && o->compareTag(tag_) && o->activeInHierarchy()) {
        return o;
    }
    const std::uint64_t frame = engine.time().frameCount;
    // The wait needs an empty reference; an object that merely lost its tag or went inactive is
    // replaced at once.
    if (searched_ && !o && frame - lastSearch_ < kSearchEveryFrames) {
        return nullptr;
    }
    searched_ = true;
    lastSearch_ = frame;
    cached_ = engine.findWithTag(tag_);
    return cached_.get();
}

}  // namespace game::autopilot
