#include "game/autopilot/detail/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::autopilot {
namespace {

constexpr float kFar = 1e10f;  // free: farther than any distance on the grid
// Lines up to this long hold every squared cell distance and every envelope crossing exactly in a float.
constexpr int kExactLine = 4096;
// Columns transformed together: one cache line of floats read and written per row.
constexpr int kColumnBlock = 16;

// Squared Euclidean distance transform of one line (Felzenszwalb and Huttenlocher): `f` holds 0 for blocked
// and kFar for free cells (or the squared distances of the first pass), and `d` gets the squared distance in
// cells. `g`, `v` and `z` are scratch of at least n, n and n + 1 values.
void transformLine(const float* f, int n, float* d, float* g, int* v, float* z) {
    for (int q = 0; q < n; ++q) {
        g[q] = f[q] + static_cast<float>(q * q);
    }
    const auto intersection = [&](int q, int p) { return (g[q] - g[p]) / static_cast<float>(2 * q - 2 * p); };
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = intersection(q, v[k]);
        while (k > 0 && s <= z[k]) {
            --k;
            s = intersection(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) {
            ++k;
        }
        const int p = v[k];
        d[q] = static_cast<float>((q - p) * (q - p)) + f[p];
    }
}

// The first pass over a line of 0/kFar cells that holds a blocked cell: the squared distance to the nearest
// blocked cell. On a line no longer than kExactLine this is what transformLine gives, bit for bit: the
// crossings of blocked cells' parabolas are exact half cells, and a free cell's parabola crosses the others
// outside the line, so the envelope over the line is the blocked cells' alone.
void nearestBlocked(const float* f, int n, float* d) {
    int last = -1;
    for (int q = 0; q < n; ++q) {
        last = f[q] == 0.0f ? q : last;
        d[q] = last < 0 ? kFar : static_cast<float>((q - last) * (q - last));
    }
    last = -1;
    for (int q = n - 1; q >= 0; --q) {
        last = f[q] == 0.0f ? q : last;
        if (last >= 0) {
            d[q] = std::min(d[q], static_cast<float>((last - q) * (last - q)));
        }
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
    std::vector<float> g(static_cast<std::size_t>(longest)), z(g.size() + 1), out(g.size());
    std::vector<int> v(g.size());
    std::vector<float> squared(blocked_.size());
    for (std::size_t i = 0; i < blocked_.size(); ++i) {
        squared[i] = blocked_[i] ? 0.0f : kFar;
    }
    // Rows: every free row gives the same line, so it is worked out once.
    std::vector<float> freeRow;
    for (int r = 0; r < rows_; ++r) {
        float* row = squared.data() + static_cast<std::ptrdiff_t>(index(0, r));
        const bool anyBlocked = std::find(row, row + columns_, 0.0f) != row + columns_;
        if (anyBlocked && columns_ <= kExactLine) {
            nearestBlocked(row, columns_, out.data());
            std::copy(out.begin(), out.begin() + columns_, row);
        } else if (anyBlocked) {
            transformLine(row, columns_, out.data(), g.data(), v.data(), z.data());
            std::copy(out.begin(), out.begin() + columns_, row);
        } else {
            if (freeRow.empty()) {
                freeRow.resize(static_cast<std::size_t>(columns_));
                transformLine(row, columns_, freeRow.data(), g.data(), v.data(), z.data());
            }
            std::copy(freeRow.begin(), freeRow.end(), row);
        }
    }
    // Columns, a block at a time: gathered into lines, transformed, scattered back.
    std::vector<float> block(static_cast<std::size_t>(kColumnBlock) * static_cast<std::size_t>(rows_));
    for (int c0 = 0; c0 < columns_; c0 += kColumnBlock) {
        const int width = std::min(kColumnBlock, columns_ - c0);
        for (int r = 0; r < rows_; ++r) {
            const float* from = squared.data() + static_cast<std::ptrdiff_t>(index(c0, r));
            for (int b = 0; b < width; ++b) {
                block[static_cast<std::size_t>(b * rows_ + r)] = from[b];
            }
        }
        for (int b = 0; b < width; ++b) {
            float* column = block.data() + static_cast<std::ptrdiff_t>(b * rows_);
            transformLine(column, rows_, out.data(), g.data(), v.data(), z.data());
            std::copy(out.begin(), out.begin() + rows_, column);
        }
        for (int r = 0; r < rows_; ++r) {
            float* to = squared.data() + static_cast<std::ptrdiff_t>(index(c0, r));
            for (int b = 0; b < width; ++b) {
                to[b] = block[static_cast<std::size_t>(b * rows_ + r)];
            }
        }
    }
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
