#include "game/autopilot/detail/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::autopilot {
namespace {

constexpr float kFar = 1e10f;  // free: farther than any distance on the grid

// Squared Euclidean distance transform of one line (Felzenszwalb and Huttenlocher): `f` holds 0 for blocked
// and kFar for free cells, and is replaced by the squared distance in cells.
void transformLine(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                   std::vector<float>& z) {
    const auto at = [](auto& vec, int i) -> auto& {
        return vec[static_cast<std::size_t>(i)];
    };
    const auto intersection = [&](int q, int p) {
        return ((at(f, q) + static_cast<float>(q * q)) - (at(f, p) + static_cast<float>(p * p))) /
               static_cast<float>(2 * q - 2 * p);
    };
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = intersection(q, at(v, k));
        while (k > 0 && s <= at(z, k)) {
            --k;
            s = intersection(q, at(v, k));
        }
        ++k;
        at(v, k) = q;
        at(z, k) = s;
        at(z, k + 1) = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (at(z, k + 1) < static_cast<float>(q)) {
            ++k;
        }
        const int p = at(v, k);
        at(d, q) = static_cast<float>((q - p) * (q - p)) + at(f, p);
    }
}

}  // namespace

DistanceField::DistanceField(glm::dvec2 min, glm::dvec2 max, double cell)
    : min_(min),
      cell_(cell),
      columns_(std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cell)))),
      rows_(std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cell)))),
      blocked_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0),
      distance_(blocked_.size(), 0.0f) {}

void DistanceField::block(const OrientedBox2& box) {
    // Cells whose centre lies within half a cell of the box are blocked, so no part of the box is missed.
    const glm::dvec2 reach =
        glm::abs(box.across()) * box.halfExtents.x + glm::abs(box.along()) * box.halfExtents.y + cell_;
    const int c0 = std::max(0, static_cast<int>(std::floor((box.center.x - reach.x - min_.x) / cell_)));
    const int c1 =
        std::min(columns_ - 1, static_cast<int>(std::floor((box.center.x + reach.x - min_.x) / cell_)));
    const int r0 = std::max(0, static_cast<int>(std::floor((box.center.y - reach.y - min_.y) / cell_)));
    const int r1 =
        std::min(rows_ - 1, static_cast<int>(std::floor((box.center.y + reach.y - min_.y) / cell_)));
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const glm::dvec2 centre = min_ + (glm::dvec2(c, r) + 0.5) * cell_;
            if (box.contains(centre, 0.5 * cell_)) {
                blocked_[static_cast<std::size_t>(index(c, r))] = 1;
            }
        }
    }
}

void DistanceField::compute() {
    const int longest = std::max(columns_, rows_);
    std::vector<float> f(static_cast<std::size_t>(longest)), d(f.size()), z(f.size() + 1);
    std::vector<int> v(f.size());
    std::vector<float> squared(blocked_.size());
    for (std::size_t i = 0; i < blocked_.size(); ++i) {
        squared[i] = blocked_[i] ? 0.0f : kFar;
    }
    const auto pass = [&](int count, int length, auto at) {
        f.resize(static_cast<std::size_t>(length));
        d.resize(f.size());
        for (int line = 0; line < count; ++line) {
            for (int i = 0; i < length; ++i) {
                f[static_cast<std::size_t>(i)] = squared[at(line, i)];
            }
            transformLine(f, d, v, z);
            for (int i = 0; i < length; ++i) {
                squared[at(line, i)] = d[static_cast<std::size_t>(i)];
            }
        }
    };
    pass(rows_, columns_, [this](int row, int c) { return static_cast<std::size_t>(index(c, row)); });
    pass(columns_, rows_, [this](int column, int r) { return static_cast<std::size_t>(index(column, r)); });
    for (std::size_t i = 0; i < squared.size(); ++i) {
        distance_[i] = std::sqrt(squared[i]) * static_cast<float>(cell_);
    }
}

double DistanceField::distance(glm::dvec2 p) const {
    const int c = static_cast<int>(std::floor((p.x - min_.x) / cell_));
    const int r = static_cast<int>(std::floor((p.y - min_.y) / cell_));
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) {
        return 0.0;
    }
    // From anywhere in the cell, the nearest blocked centre may be half a diagonal closer than from its
    // centre.
    const double d = distance_[static_cast<std::size_t>(index(c, r))] - 0.7072 * cell_;
    // The grid's edge blocks too.
    const double edge =
        std::min({p.x - min_.x, p.y - min_.y, min_.x + columns_ * cell_ - p.x, min_.y + rows_ * cell_ - p.y});
    return std::max(0.0, std::min(d, edge));
}

}  // namespace game::autopilot
