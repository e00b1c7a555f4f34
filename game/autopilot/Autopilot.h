#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"
#include "game/autopilot/detail/CourseMap.h"
#include "game/autopilot/detail/GoalFinder.h"
#include "game/autopilot/detail/HybridAStar.h"
#include "game/autopilot/detail/PathTracker.h"
#include "game/autopilot/detail/PedalDriver.h"
#include "game/core/Tags.h"

namespace engine {
class Engine;
}

namespace vehicle {
class VehicleController;
}

namespace game::autopilot {

// A driver that wins a level with the controls a player has: it writes the engine's DriveControls
// (throttle, brake, steering, hand brake) and, with the manual transmission, the gear box of VehicleInputs.
// It drives the car tagged "Player" through the checkpoints in their order, then into the bay facing the
// way the direction marker asks, and stands there until the level ends.
//
// Each leg is planned once (hybrid A* over the course's obstacles, see CourseMap) and followed with pure
// pursuit; it is planned again when the car strays from it, gets stuck, or the goal changes. A car that
// stands in the bay without the level being won backs out and parks again. Everything runs on game time,
// so the same level gives the same drive.
//
// The expert drives at the tracker's speeds and acts at once. The novice (`Settings::novice`) follows the
// same plans at half those speeds, carries out each steering and speed command 0.4 s after it was made,
// and stops once for 1.5 s on the way into the bay, the way a careful new player lines up. The beginner
// (`Settings::beginner`), someone at the wheel for the first time, drives at a third of the expert's
// speeds, reacts 0.8 s late, stops twice (once on the way, once before the bay) and goes too deep into the
// bay once, then puts it right with a short move the other way; it keeps a wider berth than the others
// where it can and creeps past what is close. It steers by the analogue axis, as a controller stick does,
// so no ramp that keys or on-screen buttons get stands between its commands and the wheels.
//
// Call `drive` once per frame before the frame runs, until the level's outcome is known; then `release`.
class Autopilot {
  public:
    enum class Phase { NoVehicle, Waiting, Driving, Parking, Settled };

    struct Settings {
        std::vector<double> margins{0.35, 0.2, 0.08};  // tried in turn until a plan is found
        PathTracker::Settings tracking;
        double steerLockShare = 0.75;  // the planner's tightest turn, as a share of the steering lock
        double replanDistance = 1.0;   // metres off the path
        double stuckSeconds = 3.0;
        double retrySeconds = 6.0;  // standing in the bay without a win this long: park again
        int maxRetries = 3;
        double reactionSeconds = 0.0;  // steering and speed commands are carried out this much later
        // Stops of `hesitationSeconds` each: the last one close to the bay, any before it on the way.
        int hesitations = 0;
        double hesitationSeconds = 0.0;
        double overshootMetres = 0.0;  // the first drive into the bay goes this much too deep (0: none)

        // A careful new player: half the expert's speeds, a 0.4 s reaction, one 1.5 s stop before the bay.
        static Settings novice();
        // A first-time player: a third of the expert's speeds, a 0.8 s reaction, two 2 s stops, one overshoot
        // of 0.5 m, a wider berth and slower speeds close to obstacles.
        static Settings beginner();
        // The driver a script names: "" (the expert), "novice" or "beginner"; nothing for another name.
        static std::optional<Settings> named(std::string_view driver);
    };

    Autopilot();
    explicit Autopilot(Settings settings);
    ~Autopilot();

    Phase drive(engine::Engine& engine);
    // Lets go of every control.
    void release(engine::Engine& engine);

    Phase phase() const { return phase_; }
    int plansMade() const { return plans_; }

  private:
    struct Car {
        engine::SceneObject* object = nullptr;
        vehicle::VehicleController* controller = nullptr;
        Pose2 rearAxle;
        double speed = 0.0;
    };

    std::optional<Car> findCar(engine::Engine& engine);
    CarShape shapeOf(const Car& car) const;
    bool goalChanged(const DriveGoal& goal) const;
    void startLeg(engine::Engine& engine, const Car& car, const DriveGoal& goal);
    void planLeg(engine::Engine& engine, const Car& car);
    std::optional<std::vector<PathPoint>> planTo(const Car& car, const PlanGoal& goal) const;
    std::optional<std::vector<PathPoint>> search(const Car& car, const PlanGoal& goal, double margin) const;
    std::optional<std::vector<PathPoint>> stagedApproach(const Car& car, const PlanGoal& goal,
                                                         double margin) const;
    PlanGoal planGoalFor(const Car& car) const;
    bool needsNewPlan(engine::Engine& engine, const Car& car, const PathTracker::Command& command);
    void settle(engine::Engine& engine, const Car& car);
    bool coversBay(const Car& car) const;
    std::optional<double> hesitation(engine::Engine& engine, const Car& car);
    bool hesitatesHere(const Car& car) const;
    double distanceToBay(const Car& car) const;
    void addOvershoot(std::vector<PathPoint>& path);
    void noteOvershoot(const Car& car);
    Pose2 anticipated(const engine::Engine& engine, const Car& car) const;
    PathTracker::Command reacted(engine::Engine& engine, const PathTracker::Command& command);
    void apply(engine::Engine& engine, const Car& car, double curvature, double targetSpeed);
    void hold(engine::Engine& engine);

    Settings settings_;
    GoalFinder goals_;
    TaggedObject player_{tags::Player};
    CourseMap map_;
    PathTracker tracker_;
    PedalDriver pedals_;
    Phase phase_ = Phase::NoVehicle;
    engine::ObjectRef car_;
    DriveGoal goal_;
    bool retreating_ = false;  // backing out of the bay before parking again
    double mapFloor_ = 0.0;
    double stuckSince_ = -1.0;
    double lastPlanAt_ = -1e9;
    double lastMapCheckAt_ = -1e9;
    double settledSince_ = -1.0;
    int retries_ = 0;
    int plans_ = 0;
    bool failedToPlan_ = false;

    struct Made {
        double at = 0.0;
        PathTracker::Command command;
    };
    std::deque<Made> madeCommands_;  // the novice's commands not yet carried out, oldest first
    PathTracker::Command carriedOut_;
    enum class Hesitation { Ahead, Stopping, Standing };
    Hesitation hesitation_ = Hesitation::Ahead;
    int hesitationsMade_ = 0;
    double travelled_ = 0.0;  // metres driven, for the stops on the way
    double hesitationFrom_ = 0.0;
    double hesitationSpeed_ = 0.0;  // when the hesitation began
    double standingSince_ = 0.0;
    bool overshot_ = false;          // the overshoot into the bay has been driven
    double overshootPlanned_ = 0.0;  // metres: the depth the bay had room for
};

}  // namespace game::autopilot
