#pragma once

#include <cstddef>
#include <vector>

#include "game/autopilot/detail/Pose2.h"

namespace game::autopilot {

// Follows a planned path with pure pursuit: one stretch at a time between the points where the path
// changes direction, stopping at each such cusp before driving on the other way. Speeds follow the
// direction (cruise forwards, slower in reverse), ease off in tight turns and close to obstacles, and come
// down to a standstill at cusps and, when asked, at the end.
class PathTracker {
  public:
    struct Settings {
        double cruiseSpeed = 7.0;  // metres per second, forwards on open ground
        double reverseSpeed = 2.0;
        double stopDeceleration = 1.0;  // planned braking toward a stop, metres per second squared
        double lateralAcceleration = 2.0;
        double creepSpeed = 0.35;        // the last centimetres before a stop
        double nearSpeed = 1.2;          // close to an obstacle: at most this ...
        double nearSpeedPerMetre = 2.0;  // ... plus this for each metre of clearance
        double minLookahead = 1.6;
        double lookaheadPerSpeed = 0.45;
        double endTolerance = 0.06;  // metres: close enough to a stop point
    };
    struct Command {
        double curvature = 0.0;
        double speed = 0.0;  // signed target speed along the car's forward axis; 0 stops
        bool finished = false;
    };

    PathTracker() = default;
    explicit PathTracker(Settings settings) : settings_(settings) {}

    void follow(const std::vector<PathPoint>& path, bool stopAtEnd);
    void clear() { segments_.clear(); }
    bool active() const { return !segments_.empty(); }

    // One control update from the rear axle's pose, the signed speed and the clearance around the body.
    Command update(const Pose2& rearAxle, double speed, double clearance);
    // Distance from the path at the last update.
    double crossTrackError() const { return error_; }

  private:
    struct Stretch {
        std::vector<PathPoint> points;
        std::vector<double> along;  // arc length at each point
        int direction = 1;
    };

    void findNearest(const Pose2& rearAxle);
    glm::dvec2 pointAhead(const Stretch& s, double at) const;
    double speedFor(const Stretch& s, double speed, double clearance) const;

    Settings settings_;
    std::vector<Stretch> segments_;
    std::size_t segment_ = 0;
    std::size_t nearest_ = 0;
    bool stopAtEnd_ = true;
    double error_ = 0.0;
};

}  // namespace game::autopilot
