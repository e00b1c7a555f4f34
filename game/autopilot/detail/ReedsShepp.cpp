/*
 * Finds car paths between two poses by trying a fixed set of turn-and-straight words. allWords
 * turns the goal into the start's frame, in radii, and the word groups solve it through fourWays,
 * which hands each solution to a Sink. candidates collects whole paths, drives each with endOf to
 * confirm it arrives and sorts them; shortestLength runs the same search but keeps just the
 * smallest total. In the solvers x is ahead, y is toward the positive-curvature side and a turn's
 * length equals its angle in radians.
 */
#include "game/autopilot/detail/ReedsShepp.h"

#include <algorithm>
#include <cmath>

// The formulas follow Reeds and Shepp's paper (sections 8.1-8.11): each word is solved in the start's frame
// for one base case and reused through time-flip (drive the mirror in time) and reflection (swap left and
// right). Every candidate is checked by driving it, so a case that does not reach the goal is dropped.

namespace game::autopilot {
namespace {

using Path = ReedsShepp::Path;

constexpr double kHalfPi = kPi / 2.0;
constexpr double kTolerance = 1e-6;

// Wraps to -pi..pi with both ends kept: 3.5 pi becomes -0.5 pi and pi stays pi. wrapAngle would
// turn pi into -pi, and a half turn would then fail the solvers' sign tests.
double mod2pi(double a) {
    double v = std::fmod(a, 2.0 * kPi);
    if (v < -kPi) {
        v += 2.0 * kPi;
    } else if (v > kPi) {
        v -= 2.0 * kPi;
    }
    return v;
}

void polar(double x, double y, double& r, double& theta) {
    r = std::sqrt(x * x + y * y);
    theta = std::atan2(y, x);
}

// --- The base words -----------------------------------------------------------------------------------

bool LpSpLp(double x, double y, double phi, double& t, double& u, double& v) {
    // The left circles have their centres at (0, 1) for the start and (x - sin phi, y + cos phi)
    // for the goal. The straight is parallel to the line between them and as long, so its polar
    // form gives u and the first turn t at once.
    polar(x - std::sin(phi), y - 1.0 + std::cos(phi), u, t);
    if (t >= -kTolerance) {
        v = mod2pi(phi - t);
        return v >= -kTolerance;
    }
    return false;
}

bool LpSpRp(double x, double y, double phi, double& t, double& u, double& v) {
    double u1, t1;
    polar(x + std::sin(phi), y - 1.0 - std::cos(phi), u1, t1);
    u1 = u1 * u1;
    // The straight crosses from a left to a right circle, which takes centres at least two radii
    // apart. At distance 2.5 it is sqrt(6.25 - 4) = 1.5 long.
    if (u1 < 4.0) {
        return false;
    }
    u = std::sqrt(u1 - 4.0);
    const double theta = std::atan2(2.0, u);
    t = mod2pi(t1 + theta);
    v = mod2pi(t - phi);
    return t >= -kTolerance && v >= -kTolerance;
}

bool LpRmL(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x - std::sin(phi), eta = y - 1.0 + std::cos(phi);
    double u1, theta;
    polar(xi, eta, u1, theta);
    if (u1 > 4.0) {
        return false;
    }
    u = -2.0 * std::asin(0.25 * u1);
    t = mod2pi(theta + 0.5 * u + kPi);
    v = mod2pi(phi - t + u);
    // v is not tested, so the last turn may go either way: one solver serves both L+R-L- and
    // L+R-L+.
    return t >= -kTolerance && u <= kTolerance;
}

// Shared last step of the two four-turn solvers. With the middle turns u and v known it finds the
// first turn tau, then takes omega from the heading balance: L adds and R subtracts, so tau - u +
// v - omega = phi.
void tauOmega(double u, double v, double xi, double eta, double phi, double& tau, double& omega) {
    const double delta = mod2pi(u - v);
    const double a = std::sin(u) - std::sin(delta);
    const double b = std::cos(u) - std::cos(delta) - 1.0;
    const double t1 = std::atan2(eta * a - xi * b, xi * a + eta * b);
    const double t2 = 2.0 * (std::cos(delta) - std::cos(v) - std::cos(u)) + 3.0;
    tau = t2 < 0.0 ? mod2pi(t1 + kPi) : mod2pi(t1);
    omega = mod2pi(tau - u + v - phi);
}

bool LpRupLumRm(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
    const double rho = 0.25 * (2.0 + std::sqrt(xi * xi + eta * eta));
    if (rho > 1.0) {
        return false;
    }
    u = std::acos(rho);
    tauOmega(u, -u, xi, eta, phi, t, v);
    return t >= -kTolerance && v <= kTolerance;
}

bool LpRumLumRp(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
    const double rho = (20.0 - xi * xi - eta * eta) / 16.0;
    // Squared centre distances from 4 to 20 pass, which puts each middle turn between a quarter
    // circle in reverse and zero.
    if (rho < 0.0 || rho > 1.0) {
        return false;
    }
    u = -std::acos(rho);
    if (u < -kHalfPi) {
        return false;
    }
    tauOmega(u, u, xi, eta, phi, t, v);
    return t >= -kTolerance && v >= -kTolerance;
}

bool LpRmSmLm(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x - std::sin(phi), eta = y - 1.0 + std::cos(phi);
    double rho, theta;
    polar(xi, eta, rho, theta);
    if (rho < 2.0) {
        return false;
    }
    const double r = std::sqrt(rho * rho - 4.0);
    u = 2.0 - r;
    t = mod2pi(theta + std::atan2(r, -2.0));
    v = mod2pi(phi - kHalfPi - t);
    return t >= -kTolerance && u <= kTolerance && v <= kTolerance;
}

bool LpRmSmRm(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
    double rho, theta;
    // (-eta, xi) is the centre vector rotated by a quarter turn, so theta already includes the
    // fixed R arc and serves as t unchanged.
    polar(-eta, xi, rho, theta);
    if (rho < 2.0) {
        return false;
    }
    t = theta;
    u = 2.0 - rho;
    v = mod2pi(t + kHalfPi - phi);
    return t >= -kTolerance && u <= kTolerance && v <= kTolerance;
}

bool LpRmSLmRp(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
    double rho, theta;
    polar(xi, eta, rho, theta);
    if (rho < 2.0) {
        return false;
    }
    // The two fixed quarter turns take up 4 radii of the tangent length and the reversed straight
    // is the rest, so the squared distance must reach about 20 before u is no longer positive.
    u = 4.0 - std::sqrt(rho * rho - 4.0);
    if (u > kTolerance) {
        return false;
    }
    t = mod2pi(std::atan2((4.0 - u) * xi - 2.0 * eta, -2.0 * xi + (u - 4.0) * eta));
    v = mod2pi(t - phi);
    return t >= -kTolerance && v >= -kTolerance;
}

// --- Words through time-flip and reflection --------------------------------------------------------------

using Word = bool (*)(double, double, double, double&, double&, double&);
template <std::size_t N>
using Lengths = std::array<double, N>;

// Receives the words found: every path, or only the shortest length (the planner's heuristic).
struct Sink {
    std::vector<Path>* paths = nullptr;
    double shortest = 1e18;

    void add(const char* letters, const double* lengths, std::size_t count) {
        double total = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            total += std::abs(lengths[i]);
        }
        shortest = std::min(shortest, total);
        if (!paths) {
            return;
        }
        Path p;
        for (std::size_t i = 0; i < count; ++i) {
            p.segments[i] = letters[i];
            p.lengths[i] = lengths[i];
        }
        p.total = total;
        paths->push_back(p);
    }
};

// The four symmetric variants of one word: as is, time-flipped (all lengths negated), reflected (left and
// right swapped), both. `make(t, u, v)` lays the word's lengths out.
template <class Make>
void fourWays(Sink& out, Word word, double x, double y, double phi, const char* letters,
              const char* reflected, Make make) {
    // Entry 0 is the word as is, 1 flipped, 2 reflected, 3 both. A goal 4 radii straight behind (x
    // = -4, y = 0, phi = 0) is solved by LpSpLp in entry 1 as x = 4 with u = 4, and the sign makes
    // that -4, a straight in reverse.
    const double signs[4] = {1.0, -1.0, 1.0, -1.0};
    const double xs[4] = {x, -x, x, -x};
    const double ys[4] = {y, y, -y, -y};
    const double phis[4] = {phi, -phi, -phi, phi};
    for (int k = 0; k < 4; ++k) {
        double t, u, v;
        if (word(xs[k], ys[k], phis[k], t, u, v)) {
            auto lengths = make(t, u, v);
            for (double& l : lengths) {
                l *= signs[k];
            }
            out.add(k < 2 ? letters : reflected, lengths.data(), lengths.size());
        }
    }
}

// The words solved on the goal seen backwards (driving the path from its end).
void backwardsFrame(double x, double y, double phi, double& xb, double& yb) {
    xb = x * std::cos(phi) + y * std::sin(phi);
    yb = x * std::sin(phi) - y * std::cos(phi);
}

void csc(Sink& out, double x, double y, double phi) {
    const auto tuv = [](double t, double u, double v) { return Lengths<3>{t, u, v}; };
    fourWays(out, LpSpLp, x, y, phi, "LSL", "RSR", tuv);
    fourWays(out, LpSpRp, x, y, phi, "LSR", "RSL", tuv);
}

void ccc(Sink& out, double x, double y, double phi) {
    fourWays(out, LpRmL, x, y, phi, "LRL", "RLR", [](double t, double u, double v) {
        return Lengths<3>{t, u, v};
    });
    double xb, yb;
    backwardsFrame(x, y, phi, xb, yb);
    // Solved from the end, the word's first turn is driven last, hence v, u, t. Now the last turn
    // is the positive one and the first may take either sign.
    fourWays(out, LpRmL, xb, yb, phi, "LRL", "RLR", [](double t, double u, double v) {
        return Lengths<3>{v, u, t};
    });
}

void cccc(Sink& out, double x, double y, double phi) {
    fourWays(out, LpRupLumRm, x, y, phi, "LRLR", "RLRL", [](double t, double u, double v) {
        return Lengths<4>{t, u, -u, v};
    });
    fourWays(out, LpRumLumRp, x, y, phi, "LRLR", "RLRL", [](double t, double u, double v) {
        return Lengths<4>{t, u, u, v};
    });
}

void ccsc(Sink& out, double x, double y, double phi) {
    // The solvers assume this turn is exactly a quarter circle in reverse and do not return it, so
    // the layout has to put it in.
    const auto front = [](double t, double u, double v) { return Lengths<4>{t, -kHalfPi, u, v}; };
    fourWays(out, LpRmSmLm, x, y, phi, "LRSL", "RLSR", front);
    fourWays(out, LpRmSmRm, x, y, phi, "LRSR", "RLSL", front);
    double xb, yb;
    backwardsFrame(x, y, phi, xb, yb);
    // LRSL solved from the end is driven as LSRL: letters and lengths must be reversed together,
    // which moves the quarter turn to third place.
    const auto back = [](double t, double u, double v) { return Lengths<4>{v, u, -kHalfPi, t}; };
    fourWays(out, LpRmSmLm, xb, yb, phi, "LSRL", "RSLR", back);
    fourWays(out, LpRmSmRm, xb, yb, phi, "RSRL", "LSLR", back);
}

void ccscc(Sink& out, double x, double y, double phi) {
    fourWays(out, LpRmSLmRp, x, y, phi, "LRSLR", "RLSRL", [](double t, double u, double v) {
        return Lengths<5>{t, -kHalfPi, u, -kHalfPi, v};
    });
}

// One segment driven from `p`: `length` in radii, negative in reverse.
Pose2 drive(const Pose2& p, char segment, double length, double radius) {
    const glm::dvec2 f = forwardOf(p.heading), s = sideOf(p.heading);
    glm::dvec2 d(0.0);
    double turn = 0.0;
    switch (segment) {
        case 'S':
            d = f * (length * radius);
            break;
        case 'L':
            // A closed form, so cutting a segment into pieces adds no more than rounding error. A
            // quarter turn of radius 5 moves 5 forward and 5 aside. For a negative length sin
            // changes sign but 1 - cos does not: the car backs toward the same side while its
            // heading turns the other way.
            d = radius * (std::sin(length) * f + (1.0 - std::cos(length)) * s);
            turn = length;
            break;
        case 'R':
            d = radius * (std::sin(length) * f - (1.0 - std::cos(length)) * s);
            turn = -length;
            break;
        default:
            return p;
    }
    return {p.x + d.x, p.z + d.y, wrapAngle(p.heading + turn)};
}

double curvatureOf(char segment, double radius) {
    return segment == 'L' ? 1.0 / radius : segment == 'R' ? -1.0 / radius : 0.0;
}

bool reaches(const Pose2& end, const Pose2& goal, double radius) {
    const double tolerance = 1e-4 * std::max(1.0, radius);
    // Wrapped because headings just either side of pi are nearly equal but differ by almost 2 pi
    // as numbers.
    return std::abs(end.x - goal.x) < tolerance && std::abs(end.z - goal.z) < tolerance &&
           std::abs(wrapAngle(end.heading - goal.heading)) < 1e-4;
}

void allWords(Sink& out, const Pose2& from, const Pose2& to, double radius) {
    const glm::dvec2 d = positionOf(to) - positionOf(from);
    // The radius must be above zero. With a radius of 5, a goal 10 metres ahead becomes x = 2, y =
    // 0.
    const double x = glm::dot(d, forwardOf(from.heading)) / radius;
    const double y = glm::dot(d, sideOf(from.heading)) / radius;
    const double phi = wrapAngle(to.heading - from.heading);
    csc(out, x, y, phi);
    ccc(out, x, y, phi);
    cccc(out, x, y, phi);
    ccsc(out, x, y, phi);
    ccscc(out, x, y, phi);
}

}  // namespace

// Without a path list the Sink stores no Path, and the drive check in candidates is not run here:
// the result is the smallest total the solvers reported.
double ReedsShepp::shortestLength(const Pose2& from, const Pose2& to, double radius) {
    Sink sink;
    allWords(sink, from, to, radius);
    return sink.shortest * radius;
}

std::vector<ReedsShepp::Path> ReedsShepp::candidates(const Pose2& from, const Pose2& to, double radius) {
    std::vector<Path> all;
    Sink sink;
    sink.paths = &all;
    allWords(sink, from, to, radius);
    std::vector<Path> valid;
    for (const Path& p : all) {
        if (reaches(endOf(from, p, radius), to, radius)) {
            valid.push_back(p);
        }
    }
    // Stable, so equal lengths keep the order in which allWords tried them. Ties do occur: a goal
    // straight ahead comes out as LSL, RSR and LSR with zero turns, and such duplicates stay in
    // the list.
    std::stable_sort(valid.begin(), valid.end(),
                     [](const Path& a, const Path& b) { return a.total < b.total; });
    return valid;
}

std::optional<ReedsShepp::Path> ReedsShepp::shortest(const Pose2& from, const Pose2& to, double radius) {
    auto all = candidates(from, to, radius);
    if (all.empty()) {
        return std::nullopt;
    }
    return all.front();
}

Pose2 ReedsShepp::endOf(const Pose2& from, const Path& path, double radius) {
    Pose2 p = from;
    for (std::size_t i = 0; i < path.segments.size() && path.segments[i]; ++i) {
        p = drive(p, path.segments[i], path.lengths[i], radius);
    }
    return p;
}

std::vector<PathPoint> ReedsShepp::sample(const Pose2& from, const Path& path, double radius, double step) {
    std::vector<PathPoint> points;
    Pose2 p = from;
    for (std::size_t i = 0; i < path.segments.size() && path.segments[i]; ++i) {
        const char segment = path.segments[i];
        const double length = path.lengths[i];
        // A zero length would get direction -1 below and put a false change of direction into the
        // path.
        if (std::abs(length) < 1e-9) {
            continue;
        }
        const int direction = length > 0.0 ? 1 : -1;
        const double metres = std::abs(length) * radius;
        // Rounding up keeps a piece no longer than step, which must be above zero: a 7.85 metre
        // quarter turn at step 0.5 gives 16 pieces of 0.49.
        const int pieces = std::max(1, static_cast<int>(std::ceil(metres / step)));
        const double piece = length / pieces;
        // The start takes the direction of the first segment driven. Later joints are stored once,
        // with the data of the segment ending there; PathTracker::follow repeats the point at a
        // cusp.
        if (points.empty()) {
            points.push_back({p, direction, curvatureOf(segment, radius)});
        }
        for (int k = 0; k < pieces; ++k) {
            p = drive(p, segment, piece, radius);
            points.push_back({p, direction, curvatureOf(segment, radius)});
        }
    }
    if (points.empty()) {
        points.push_back({from, 1, 0.0});
    }
    return points;
}

}  // namespace game::autopilot
