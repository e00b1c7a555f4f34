#include "game/autopilot/detail/DistanceField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace game::autopilot {
namespace {

struct FieldCase {
    const char* name;
    int columns;
    int rows;
    std::vector<OrientedBox2> boxes;
};

glm::dvec2 centreOf(int column, int row, double cell) {
    return (glm::dvec2(column, row) + 0.5) * cell;
}

// The centres of the cells the boxes block (those within half a cell of a box).
std::vector<glm::dvec2> blockedCentres(const FieldCase& c, double cell) {
    std::vector<glm::dvec2> blocked;
    for (int r = 0; r < c.rows; ++r) {
        for (int column = 0; column < c.columns; ++column) {
            const glm::dvec2 p = centreOf(column, r, cell);
            if (std::any_of(c.boxes.begin(), c.boxes.end(),
                            [&](const OrientedBox2& b) { return b.contains(p, 0.5 * cell); })) {
                blocked.push_back(p);
            }
        }
    }
    return blocked;
}

// What the field promises at a cell's centre: the distance to the nearest blocked cell's centre, less half
// a cell's diagonal, never past the grid's edge, never below 0.
double expectedAt(const FieldCase& c, const std::vector<glm::dvec2>& blocked, double cell, glm::dvec2 p) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const glm::dvec2& b : blocked) {
        nearest = std::min(nearest, glm::length(b - p));
    }
    const double edge = std::min({p.x, p.y, c.columns * cell - p.x, c.rows * cell - p.y});
    return std::max(0.0, std::min(nearest - 0.7072 * cell, edge));
}

class DistanceFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DistanceFieldTest, EveryCellKnowsHowFarTheNearestBlockedCellIs) {
    const FieldCase& c = GetParam();
    constexpr double kCell = 0.5;
    DistanceField field({0.0, 0.0}, {c.columns * kCell, c.rows * kCell}, kCell);
    for (const OrientedBox2& box : c.boxes) {
        field.block(box);
    }
    field.compute();
    const std::vector<glm::dvec2> blocked = blockedCentres(c, kCell);
    for (int r = 0; r < c.rows; ++r) {
        for (int column = 0; column < c.columns; ++column) {
            const glm::dvec2 p = centreOf(column, r, kCell);
            ASSERT_NEAR(field.distance(p), expectedAt(c, blocked, kCell, p), 1e-3)
                << "cell " << column << ", " << r;
        }
    }
}

// Rows with no blocked cell among rows with some; a row longer than 4096 cells; a grid with nothing blocked.
INSTANTIATE_TEST_SUITE_P(
    Grids, DistanceFieldTest,
    ::testing::Values(FieldCase{"TwoBoxesAndOpenRows",
                                40,
                                30,
                                {OrientedBox2({5.0, 3.0}, 0.0, {1.0, 0.6}),
                                 OrientedBox2({14.0, 11.0}, 0.7, {2.0, 0.5})}},
                      FieldCase{"ALongThinStrip", 5000, 3, {OrientedBox2({1200.0, 0.75}, 0.0, {0.3, 0.3})}},
                      FieldCase{"NothingBlocked", 25, 20, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::autopilot
