#include "game/autopilot/detail/HybridAStar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "game/autopilot/detail/ReedsShepp.h"

namespace game::autopilot {
namespace {

constexpr double kPathSpacing = 0.1;    // metres between points of the returned path
constexpr double kShotNearGoal = 12.0;  // metres: closer than this, every other expansion tries a shot
constexpr int kShotIntervalNear = 3;
constexpr int kShotIntervalFar = 10;
constexpr int kShotCandidates = 2;
constexpr double kShotCheckSpacing = 0.25;  // metres between collision checks along a shot
constexpr double kStartZone = 2.0;
// The grid distances are worked out up to this far beyond the start's own.
constexpr float kHorizonShare = 1.5f;
constexpr float kHorizonMetres = 20.0f;  // metres around the start where a tight start is let off
// A start with no grid cell this near it that leads to the goal has no way there: a car driven off the
// course or shut in. Searching would only spend every expansion (seconds of one frame) to learn that.
constexpr double kReachRadius = 4.0;
constexpr signed char kUnknown = -1;

// A distance (never negative: its bits order as the numbers do) and a cell index in one integer that orders
// as the pair does.
std::uint64_t packedItem(float distance, int index) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &distance, sizeof bits);
    return (std::uint64_t{bits} << 32) | static_cast<std::uint32_t>(index);
}

std::pair<float, int> unpackedItem(std::uint64_t item) {
    const auto bits = static_cast<std::uint32_t>(item >> 32);
    float distance = 0.0f;
    std::memcpy(&distance, &bits, sizeof distance);
    return {distance, static_cast<int>(item & 0xffffffffu)};
}

// One arc (or straight) of signed length `s` with curvature `k`.
Pose2 arc(const Pose2& p, double k, double s) {
    const glm::dvec2 f = forwardOf(p.heading), side = sideOf(p.heading);
    glm::dvec2 d;
    if (std::abs(k) < 1e-9) {
        d = f * s;
    } else {
        d = f * (std::sin(k * s) / k) + side * ((1.0 - std::cos(k * s)) / k);
    }
    return {p.x + d.x, p.z + d.y, wrapAngle(p.heading + k * s)};
}

}  // namespace

std::int64_t HybridAStar::key(const Pose2& p) const {
    const auto cx = static_cast<std::int64_t>(std::floor(p.x / settings_.cell));
    const auto cz = static_cast<std::int64_t>(std::floor(p.z / settings_.cell));
    const double bin = 2.0 * kPi / settings_.headings;
    auto ch = static_cast<std::int64_t>(std::floor((p.heading + kPi) / bin + 0.5)) % settings_.headings;
    return ((cx + (1 << 20)) << 28) ^ ((cz + (1 << 20)) << 8) ^ ch;
}

void HybridAStar::buildGridDistances(const PlanGoal& goal, const Pose2& start) {
    const DistanceField& field = map_.field();
    gridMin_ = field.min();
    const glm::dvec2 size = field.max() - field.min();
    gridColumns_ = std::max(1, static_cast<int>(std::ceil(size.x / settings_.cell)));
    gridRows_ = std::max(1, static_cast<int>(std::ceil(size.y / settings_.cell)));
    gridDistance_.assign(static_cast<std::size_t>(gridColumns_ * gridRows_), -1.0f);
    const double passable = 0.5 * map_.shape().width - 0.15;
    const auto centre = [&](int c, int r) { return gridMin_ + (glm::dvec2(c, r) + 0.5) * settings_.cell; };
    // Whether the car's half width fits at a cell's centre, looked up once per cell (each is asked by up to
    // eight neighbours).
    gridFree_.assign(gridDistance_.size(), kUnknown);
    const auto free = [&](int c, int r) {
        signed char& known = gridFree_[static_cast<std::size_t>(r * gridColumns_ + c)];
        if (known == kUnknown) {
            known = field.distance(centre(c, r)) >= passable ? 1 : 0;
        }
        return known == 1;
    };

    // Open cells by distance, then index: one integer each, in the order of the pair (distance, index).
    std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> open;
    const auto push = [&open](float d, int index) { open.push(packedItem(d, index)); };
    const auto seed = [&](int c, int r) {
        if (c >= 0 && r >= 0 && c < gridColumns_ && r < gridRows_) {
            gridDistance_[static_cast<std::size_t>(r * gridColumns_ + c)] = 0.0f;
            push(0.0f, r * gridColumns_ + c);
        }
    };
    if (goal.kind == PlanGoal::Kind::Pose) {
        seed(static_cast<int>((goal.pose.x - gridMin_.x) / settings_.cell),
             static_cast<int>((goal.pose.z - gridMin_.y) / settings_.cell));
    } else {
        // Rear-axle cells from which the body centre can lie in the region.
        const double grow = 0.5 * map_.shape().wheelbase;
        for (int r = 0; r < gridRows_; ++r) {
            for (int c = 0; c < gridColumns_; ++c) {
                if (goal.region.contains(centre(c, r), grow)) {
                    seed(c, r);
                }
            }
        }
    }
    static const int dc[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static const int dr[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    // Settled far enough beyond the start, the rest of the grid cannot guide this search.
    const int startCell =
        static_cast<int>(std::floor((start.z - gridMin_.y) / settings_.cell)) * gridColumns_ +
        static_cast<int>(std::floor((start.x - gridMin_.x) / settings_.cell));
    float steps[8];
    for (int k = 0; k < 8; ++k) {
        steps[k] = static_cast<float>(settings_.cell * (k < 4 ? 1.0 : 1.41421356));
    }
    float horizon = std::numeric_limits<float>::max();
    while (!open.empty()) {
        const auto [d, index] = unpackedItem(open.top());
        open.pop();
        if (d > gridDistance_[static_cast<std::size_t>(index)]) {
            continue;
        }
        if (index == startCell) {
            horizon = kHorizonShare * d + kHorizonMetres;
        }
        if (d > horizon) {
            break;
        }
        const int c = index % gridColumns_, r = index / gridColumns_;
        for (int k = 0; k < 8; ++k) {
            const int nc = c + dc[k], nr = r + dr[k];
            if (nc < 0 || nr < 0 || nc >= gridColumns_ || nr >= gridRows_ || !free(nc, nr)) {
                continue;
            }
            const float step = steps[k];
            float& best = gridDistance_[static_cast<std::size_t>(nr * gridColumns_ + nc)];
            if (best < 0.0f || d + step < best) {
                best = d + step;
                push(best, nr * gridColumns_ + nc);
            }
        }
    }
}

double HybridAStar::gridDistance(const Pose2& p) const {
    const int c = static_cast<int>(std::floor((p.x - gridMin_.x) / settings_.cell));
    const int r = static_cast<int>(std::floor((p.z - gridMin_.y) / settings_.cell));
    if (c < 0 || r < 0 || c >= gridColumns_ || r >= gridRows_) {
        return -1.0;
    }
    return gridDistance_[static_cast<std::size_t>(r * gridColumns_ + c)];
}

bool HybridAStar::goalReachableNear(const Pose2& start) const {
    const int reach = static_cast<int>(std::ceil(kReachRadius / settings_.cell));
    for (int dr = -reach; dr <= reach; ++dr) {
        for (int dc = -reach; dc <= reach; ++dc) {
            const Pose2 p{start.x + dc * settings_.cell, start.z + dr * settings_.cell, start.heading};
            if ((dc * dc + dr * dr) * settings_.cell * settings_.cell <= kReachRadius * kReachRadius &&
                gridDistance(p) >= 0.0) {
                return true;
            }
        }
    }
    return false;
}

double HybridAStar::heuristic(const Pose2& p, const PlanGoal& goal) const {
    double h = gridDistance(p);
    if (h < 0.0) {
        // No way round on the grid (or off it): fall back on the straight distance, made dear.
        const glm::dvec2 target =
            goal.kind == PlanGoal::Kind::Pose ? positionOf(goal.pose) : goal.region.center;
        h = 3.0 * glm::length(positionOf(p) - target);
    }
    if (goal.kind == PlanGoal::Kind::Pose) {
        h = std::max(h, ReedsShepp::shortestLength(p, goal.pose, 1.0 / settings_.maxCurvature));
    }
    return h;
}

bool HybridAStar::move(const Pose2& from, int direction, double curvature, const PlanGoal& goal, Pose2& end,
                       bool& reachedRegion) const {
    const int checks = std::max(1, static_cast<int>(std::ceil(settings_.step / settings_.checkSpacing)));
    const double piece = direction * settings_.step / checks;
    // Each piece is the same arc in the car's frame: advance the heading's unit vector by a fixed turn
    // instead of working out sines and cosines at every check.
    const double turn = curvature * piece;
    const double ahead = std::abs(curvature) < 1e-9 ? piece : std::sin(turn) / curvature;
    const double aside = std::abs(curvature) < 1e-9 ? 0.0 : (1.0 - std::cos(turn)) / curvature;
    const double c = std::cos(turn), s = std::sin(turn);
    glm::dvec2 f = forwardOf(from.heading);
    Pose2 p = from;
    reachedRegion = false;
    for (int i = 0; i < checks; ++i) {
        const glm::dvec2 side(f.y, -f.x);
        p.x += f.x * ahead + side.x * aside;
        p.z += f.y * ahead + side.y * aside;
        p.heading += turn;
        f = glm::dvec2(f.x * c + f.y * s, f.y * c - f.x * s);
        if (blocked(p, f)) {
            return false;
        }
        if (goal.kind == PlanGoal::Kind::Region && goal.region.contains(map_.bodyCentre(p))) {
            reachedRegion = true;
            p.heading = wrapAngle(p.heading);
            end = p;
            return true;
        }
    }
    p.heading = wrapAngle(p.heading);
    end = p;
    return true;
}

bool HybridAStar::blocked(const Pose2& p, glm::dvec2 forward) const {
    const bool nearStart = glm::length(positionOf(p) - positionOf(start_)) < kStartZone;
    const double margin = nearStart ? std::min(settings_.margin, startMargin_) : settings_.margin;
    return map_.collides(p, forward, margin, !(nearStart && startWrongWay_));
}

bool HybridAStar::pathFree(const std::vector<PathPoint>& path) const {
    return std::none_of(path.begin(), path.end(),
                        [this](const PathPoint& p) { return blocked(p.pose, forwardOf(p.pose.heading)); });
}

std::optional<std::vector<PathPoint>> HybridAStar::shot(const Pose2& from, const Pose2& goal) const {
    const double radius = 1.0 / settings_.maxCurvature;
    const auto candidates = ReedsShepp::candidates(from, goal, radius);
    for (std::size_t i = 0; i < candidates.size() && i < static_cast<std::size_t>(kShotCandidates); ++i) {
        // Checked on coarse points first; only a clear shot is sampled finely for the path.
        if (pathFree(ReedsShepp::sample(from, candidates[i], radius, kShotCheckSpacing))) {
            return ReedsShepp::sample(from, candidates[i], radius, kPathSpacing);
        }
    }
    return std::nullopt;
}

std::vector<PathPoint> HybridAStar::reconstruct(int index) const {
    std::vector<int> chain;
    for (int i = index; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
        chain.push_back(i);
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<PathPoint> path;
    path.push_back({nodes_[static_cast<std::size_t>(chain.front())].pose, 1, 0.0});
    for (std::size_t k = 1; k < chain.size(); ++k) {
        const Node& node = nodes_[static_cast<std::size_t>(chain[k])];
        Pose2 p = nodes_[static_cast<std::size_t>(node.parent)].pose;
        // Replays the move up to the node's pose (a region goal may have stopped it short).
        const double length = glm::length(positionOf(node.pose) - positionOf(p)) + 1e-9;
        const double full = std::min(settings_.step, length * 1.5 + 0.05);
        const int pieces = std::max(1, static_cast<int>(std::ceil(full / kPathSpacing)));
        for (int i = 0; i < pieces; ++i) {
            p = arc(p, node.curvature, node.direction * full / pieces);
            path.push_back({p, node.direction, node.curvature});
            if (glm::length(positionOf(p) - positionOf(node.pose)) < 0.5 * kPathSpacing) {
                break;
            }
        }
        path.back().pose = node.pose;
    }
    if (path.size() > 1) {
        path.front().direction = path[1].direction;
    }
    return path;
}

std::optional<std::vector<PathPoint>> HybridAStar::plan(const Pose2& start, const PlanGoal& goal) {
    nodes_.clear();
    expansions_ = 0;
    start_ = start;
    // A car already too close to something (or the wrong way in a marker) may move off, getting no worse.
    startMargin_ = map_.freeMargin(start, settings_.margin) - 0.01;
    startWrongWay_ = map_.wrongWay(start, 0.0);
    buildGridDistances(goal, start);
    if (!goalReachableNear(start)) {
        return std::nullopt;
    }
    using Item = std::tuple<double, int, int>;  // f, order of insertion (ties), node
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    std::unordered_map<std::int64_t, double> bestCost;
    std::unordered_set<std::int64_t> closed;
    int order = 0;
    nodes_.push_back({start, 0.0, -1, 0, 0.0});
    open.emplace(settings_.greed * heuristic(start, goal), order++, 0);
    bestCost[key(start)] = 0.0;
    const double curvatures[5] = {-1.0, -0.5, 0.0, 0.5, 1.0};

    while (!open.empty() && expansions_ < settings_.maxExpansions) {
        const int index = std::get<2>(open.top());
        open.pop();
        const Node node = nodes_[static_cast<std::size_t>(index)];
        const std::int64_t k = key(node.pose);
        if (closed.count(k) && index != 0) {
            continue;
        }
        closed.insert(k);
        ++expansions_;
        if (goal.kind == PlanGoal::Kind::Pose) {
            const double near = gridDistance(node.pose);
            const int interval = near >= 0.0 && near < kShotNearGoal ? kShotIntervalNear : kShotIntervalFar;
            if (expansions_ % interval == 1) {
                if (auto tail = shot(node.pose, goal.pose)) {
                    std::vector<PathPoint> path = reconstruct(index);
                    path.insert(path.end(), tail->begin() + 1, tail->end());
                    if (path.size() > 1) {
                        path.front().direction = path[1].direction;
                    }
                    return path;
                }
            }
        }
        for (int direction : {1, -1}) {
            for (double share : curvatures) {
                const double curvature = share * settings_.maxCurvature;
                Pose2 end;
                bool reached = false;
                if (!move(node.pose, direction, curvature, goal, end, reached)) {
                    continue;
                }
                double g = node.g + settings_.step * (direction < 0 ? settings_.reversePenalty : 1.0) +
                           settings_.steerPenalty * std::abs(share) * settings_.step +
                           settings_.steerChangePenalty * std::abs(curvature - node.curvature) /
                               settings_.maxCurvature;
                if (node.direction != 0 && direction != node.direction) {
                    g += settings_.switchPenalty;
                }
                nodes_.push_back({end, g, index, direction, curvature});
                const int child = static_cast<int>(nodes_.size()) - 1;
                if (reached) {
                    return reconstruct(child);
                }
                const std::int64_t childKey = key(end);
                if (closed.count(childKey)) {
                    nodes_.pop_back();
                    continue;
                }
                auto best = bestCost.find(childKey);
                if (best != bestCost.end() && best->second <= g) {
                    nodes_.pop_back();
                    continue;
                }
                bestCost[childKey] = g;
                open.emplace(g + settings_.greed * heuristic(end, goal), order++, child);
            }
        }
    }
    return std::nullopt;
}

}  // namespace game::autopilot
