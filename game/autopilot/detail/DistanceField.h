#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "game/autopilot/detail/OrientedBox2.h"

namespace game::autopilot {

// A grid over part of the ground plane that knows, for every cell, how far the nearest blocked cell is.
// Everything outside the grid counts as blocked.
class DistanceField {
  public:
    DistanceField() = default;
    DistanceField(glm::dvec2 min, glm::dvec2 max, double cell);

    void block(const OrientedBox2& box);
    // Computes the distances; call after the last block().
    void compute();

    // Metres from `p` to the nearest blocked cell, never more than the true distance (0 when blocked).
    double distance(glm::dvec2 p) const;
    bool blocked(glm::dvec2 p) const { return distance(p) <= 0.0; }
    double cell() const { return cell_; }
    glm::dvec2 min() const { return min_; }
    glm::dvec2 max() const { return min_ + glm::dvec2(columns_, rows_) * cell_; }

  private:
    int index(int column, int row) const { return row * columns_ + column; }

    glm::dvec2 min_{0.0};
    double cell_ = 1.0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<unsigned char> blocked_;
    std::vector<float> distance_;  // metres, cell centre to the nearest blocked cell centre
};

}  // namespace game::autopilot
