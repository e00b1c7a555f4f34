#pragma once

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// Tells a new knock against a hurdle from the same knock going on. A light cone that the bumper pushes
// along touches the car, parts from it and touches it again within moments; that is one knock. A contact
// is a new knock unless the same hurdle touched the car less than `kRearmSeconds` of game time before.
class HurdleKnocks {
  public:
    static constexpr double kRearmSeconds = 1.0;

    // Records a contact with `hurdle` at game time `now`; true when it begins a new knock.
    bool Touch(const engine::SceneObject& hurdle, double now);
    // Forgets every hurdle touched so far (a new attempt).
    void Clear() { touches_.clear(); }

  private:
    struct Touched {
        const engine::SceneObject* hurdle = nullptr;  // only compared, never followed
        double at = 0.0;
    };
    std::vector<Touched> touches_;
};

}  // namespace game
