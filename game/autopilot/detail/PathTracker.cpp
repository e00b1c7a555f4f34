#include "game/autopilot/detail/PathTracker.h"

#include <algorithm>
#include <cmath>

namespace game::autopilot {
namespace {

constexpr std::size_t kSearchWindow = 80;  // points ahead searched for the nearest one
constexpr double kStandstill = 0.15;       // metres per second: stopped enough to change direction
constexpr double kCurvatureLookahead = 3.0;
constexpr double kRunOnIgnored = 2.0;

}  // namespace

void PathTracker::follow(const std::vector<PathPoint>& path, bool stopAtEnd) {
    segments_.clear();
    segment_ = 0;
    nearest_ = 0;
    stopAtEnd_ = stopAtEnd;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathPoint& p = path[i];
        if (segments_.empty() || (i > 0 && p.direction != segments_.back().direction)) {
            Stretch s;
            s.direction = p.direction;
            if (!segments_.empty()) {
                // The cusp ends one stretch and starts the next.
                s.points.push_back(segments_.back().points.back());
                s.points.back().direction = p.direction;
            }
            segments_.push_back(s);
        }
        segments_.back().points.push_back(p);
    }
    for (Stretch& s : segments_) {
        s.along.assign(s.points.size(), 0.0);
        for (std::size_t i = 1; i < s.points.size(); ++i) {
            s.along[i] =
                s.along[i - 1] + glm::length(positionOf(s.points[i].pose) - positionOf(s.points[i - 1].pose));
        }
    }
    // A stretch too short to drive (a point or two) would only stop the car twice.
    segments_.erase(
        std::remove_if(segments_.begin(), segments_.end(),
                       [](const Stretch& s) { return s.points.size() < 2 || s.along.back() < 0.02; }),
        segments_.end());
}

void PathTracker::findNearest(const Pose2& rearAxle) {
    const Stretch& s = segments_[segment_];
    const glm::dvec2 p = positionOf(rearAxle);
    double best = 1e18;
    const std::size_t end = std::min(s.points.size(), nearest_ + kSearchWindow);
    for (std::size_t i = nearest_; i < end; ++i) {
        const double d = glm::length(positionOf(s.points[i].pose) - p);
        if (d < best) {
            best = d;
            nearest_ = i;
        }
    }
    error_ = best;
}

glm::dvec2 PathTracker::pointAhead(const Stretch& s, double at) const {
    if (at >= s.along.back()) {
        // Past the end: straight on along the last point's direction of travel.
        const PathPoint& last = s.points.back();
        return positionOf(last.pose) + forwardOf(last.pose.heading) * (s.direction * (at - s.along.back()));
    }
    const auto it = std::lower_bound(s.along.begin(), s.along.end(), at);
    const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - s.along.begin()));
    const double span = s.along[i] - s.along[i - 1];
    const double t = span > 1e-9 ? (at - s.along[i - 1]) / span : 0.0;
    return glm::mix(positionOf(s.points[i - 1].pose), positionOf(s.points[i].pose), t);
}

double PathTracker::speedFor(const Stretch& s, double speed, double clearance) const {
    double v = s.direction > 0 ? settings_.cruiseSpeed : settings_.reverseSpeed;
    // Turns ahead (a path that runs on into the next one: not its last metres, where a goal volume cut it).
    const bool stopAhead = segment_ + 1 < segments_.size() || stopAtEnd_;
    const double here = s.along[nearest_];
    const double turnsUpTo = stopAhead ? s.along.back() : s.along.back() - kRunOnIgnored;
    for (std::size_t i = nearest_;
         i < s.points.size() &&
         s.along[i] < std::min(turnsUpTo, here + kCurvatureLookahead + std::abs(speed));
         ++i) {
        const double k = std::abs(s.points[i].curvature);
        if (k > 1e-6) {
            v = std::min(v, std::sqrt(settings_.lateralAcceleration / k));
        }
    }
    // Obstacles close by.
    v = std::min(v, settings_.nearSpeed + settings_.nearSpeedPerMetre * std::max(0.0, clearance));
    // A stop ahead: a cusp, or the end when asked to stop there.
    if (stopAhead) {
        const double left = s.along.back() - here;
        v = std::min(v, std::max(settings_.creepSpeed, std::sqrt(2.0 * settings_.stopDeceleration * left)));
    }
    return v;
}

PathTracker::Command PathTracker::update(const Pose2& rearAxle, double speed, double clearance) {
    Command c;
    if (segments_.empty()) {
        c.finished = true;
        return c;
    }
    findNearest(rearAxle);
    const Stretch& s = segments_[segment_];
    const PathPoint& last = s.points.back();
    const glm::dvec2 toEnd = positionOf(last.pose) - positionOf(rearAxle);
    const bool passed =
        glm::dot(toEnd, forwardOf(last.pose.heading) * static_cast<double>(s.direction)) <= 0.0;
    const bool lastStretch = segment_ + 1 >= segments_.size();
    const bool atEnd = passed || glm::length(toEnd) < settings_.endTolerance;
    if (atEnd && (!lastStretch || stopAtEnd_)) {
        if (std::abs(speed) < kStandstill) {
            if (lastStretch) {
                c.finished = true;
                return c;
            }
            ++segment_;
            nearest_ = 0;
        }
        return c;  // stand still first
    }
    if (atEnd && lastStretch) {
        c.finished = true;  // a path that runs on: keep going straight until a new one comes
    }

    const double lookahead = settings_.minLookahead + settings_.lookaheadPerSpeed * std::abs(speed);
    const glm::dvec2 target = pointAhead(s, s.along[nearest_] + lookahead);
    const glm::dvec2 d = target - positionOf(rearAxle);
    // Pure pursuit on the rear axle; in reverse the car steers like its mirror image driving forwards.
    const glm::dvec2 f = forwardOf(rearAxle.heading) * static_cast<double>(s.direction);
    const glm::dvec2 side = sideOf(rearAxle.heading) * static_cast<double>(s.direction);
    const double alpha = std::atan2(glm::dot(d, side), glm::dot(d, f));
    const double distance = std::max(glm::length(d), 0.5);
    const double curvature = 2.0 * std::sin(alpha) / distance;
    c.curvature = s.direction > 0 ? curvature : -curvature;
    c.speed = s.direction * speedFor(s, speed, clearance);
    return c;
}

}  // namespace game::autopilot
