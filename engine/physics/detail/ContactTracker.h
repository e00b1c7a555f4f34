#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Remembers which pairs of physics entries touch, step to step, and says which pairs began or ended
// touching. A change counts as seen only once the caller confirms that it reported it, so a report that
// was held back (the world froze in the middle of reporting) comes again at the next step.
//
// Trigger pairs follow the overlap exactly: one enter when it begins, one leave when it ends. Collision
// pairs report only their beginning; a pair counts as apart again only after `separationSteps` steps
// without contact, so a body that rattles against a wall is one collision, not one per bounce.
class ContactTracker {
  public:
    struct Pair {
        std::uint32_t first = 0;  // the moving body
        std::uint32_t second = 0;
        friend bool operator==(const Pair&, const Pair&) = default;
        friend auto operator<=>(const Pair&, const Pair&) = default;
    };
    struct Changes {
        std::vector<Pair> triggersLeft;
        std::vector<Pair> triggersEntered;
        std::vector<Pair> collisionsEntered;
        void clear() {
            triggersLeft.clear();
            triggersEntered.clear();
            collisionsEntered.clear();
        }
    };

    explicit ContactTracker(int separationSteps = 8) : separationSteps_(separationSteps) {}

    // Makes room for `pairs` pairs in each list, so that steps with no more contacts allocate nothing.
    void reserve(std::size_t pairs);
    // Contacts found in the current step (any order, repeats allowed).
    void touchTrigger(Pair pair) { currentTriggers_.push_back(pair); }
    void touchSolid(Pair pair) { currentSolids_.push_back(pair); }
    // Ends the step: what changed since the confirmed state, into `changes` (whose lists keep their room
    // from step to step). Clears the current contacts.
    void finishStep(Changes& changes);

    void confirmTriggerEntered(Pair pair);
    void confirmTriggerLeft(Pair pair);
    void confirmCollisionEntered(Pair pair);
    // Drops every pair of entry `id` without a report (its object went inactive or away).
    void forget(std::uint32_t id);

  private:
    struct SolidContact {
        Pair pair;
        std::uint64_t lastTouchStep = 0;
    };

    int separationSteps_;
    std::uint64_t step_ = 0;
    std::vector<Pair> currentTriggers_;
    std::vector<Pair> currentSolids_;
    std::vector<Pair> overlapping_;     // confirmed trigger overlaps, sorted
    std::vector<SolidContact> solids_;  // confirmed collisions still in contact, sorted by pair
};

}  // namespace engine
