/*
 * Turns the raw contacts of each physics step into lists of what changed. Touches gather in the
 * two current lists, finishStep compares them with the confirmed state in overlapping_ and
 * solids_, and the confirm calls then bring that state up to what was reported. The confirmed
 * lists must stay sorted by pair, because the set differences and binary searches rely on it.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

namespace engine {
namespace {

// set_difference matches duplicates by count, so a pair touched twice but confirmed once would be
// reported as entered again.
void sortUnique(std::vector<ContactTracker::Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

template <class T, class Pred>
void eraseIf(std::vector<T>& v, Pred pred) {
    // remove_if keeps the order of what stays, so a sorted list is still sorted afterwards.
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}

}  // namespace

void ContactTracker::reserve(std::size_t pairs) {
    currentTriggers_.reserve(pairs);
    currentSolids_.reserve(pairs);
    overlapping_.reserve(pairs);
    solids_.reserve(pairs);
}

void ContactTracker::finishStep(Changes& changes) {
    ++step_;
    sortUnique(currentTriggers_);
    sortUnique(currentSolids_);
    changes.clear();
    std::set_difference(overlapping_.begin(), overlapping_.end(), currentTriggers_.begin(),
                        currentTriggers_.end(), std::back_inserter(changes.triggersLeft));
    std::set_difference(currentTriggers_.begin(), currentTriggers_.end(), overlapping_.begin(),
                        overlapping_.end(), std::back_inserter(changes.triggersEntered));

    // Collisions: refresh the ones still touching, expire the ones apart for long enough.
    for (const Pair& p : currentSolids_) {
        auto it = std::lower_bound(solids_.begin(), solids_.end(), p,
                                   [](const SolidContact& c, const Pair& q) { return c.pair < q; });
        if (it != solids_.end() && it->pair == p) {
            it->lastTouchStep = step_;
        } else {
            changes.collisionsEntered.push_back(p);
        }
    }
    const std::uint64_t now = step_;
    const auto limit = static_cast<std::uint64_t>(separationSteps_);
    // With a limit of 8, a pair last touched at step 10 stays through step 18 and goes at step 19,
    // when 9 > 8. The refresh above runs first, so a touch in step 19 itself still keeps it.
    eraseIf(solids_, [now, limit](const SolidContact& c) { return now - c.lastTouchStep > limit; });

    currentTriggers_.clear();
    currentSolids_.clear();
}

void ContactTracker::confirmTriggerEntered(Pair pair) {
    auto it = std::lower_bound(overlapping_.begin(), overlapping_.end(), pair);
    if (it == overlapping_.end() || *it != pair) {
        overlapping_.insert(it, pair);
    }
}

void ContactTracker::confirmTriggerLeft(Pair pair) {
    auto it = std::lower_bound(overlapping_.begin(), overlapping_.end(), pair);
    if (it != overlapping_.end() && *it == pair) {
        overlapping_.erase(it);
    }
}

void ContactTracker::confirmCollisionEntered(Pair pair) {
    auto it = std::lower_bound(solids_.begin(), solids_.end(), pair,
                               [](const SolidContact& c, const Pair& q) { return c.pair < q; });
    if (it == solids_.end() || it->pair != pair) {
        // Stamped with the last finished step, so the separation count starts from the touch that
        // was reported.
        solids_.insert(it, SolidContact{pair, step_});
    }
}

void ContactTracker::forget(std::uint32_t id) {
    const auto involves = [id](const Pair& p) { return p.first == id || p.second == id; };
    eraseIf(overlapping_, involves);
    eraseIf(solids_, [&involves](const SolidContact& c) { return involves(c.pair); });
    // Contacts already gathered for the running step must go too, or the next finishStep would
    // report them.
    eraseIf(currentTriggers_, involves);
    eraseIf(currentSolids_, involves);
}

}  // namespace engine
