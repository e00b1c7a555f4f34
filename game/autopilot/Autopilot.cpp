#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/autopilot/detail/ReedsShepp.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleInputs.h"

namespace game::autopilot {
namespace {

constexpr double kReplanInterval = 0.5;   // seconds of game time between two plans of one leg
constexpr double kFloorChange = 1.5;      // metres up or down (a ramp): the map is made again
constexpr double kRetreatExtra = 2.5;     // metres beyond the car's length to back out of the bay
constexpr double kStagingExtra = 1.5;     // metres beyond the car's length to line up outside the bay
constexpr double kBayMargin = 0.15;       // the straight run into the bay passes its neighbours this close
constexpr double kGoalMoved = 0.3;        // metres: a bay centre moved by more is a new goal
constexpr double kStuckCommand = 0.3;     // metres per second asked for ...
constexpr double kStuckSpeed = 0.1;       // ... while the car moves slower than this
constexpr double kHesitationReach = 3.0;  // metres beyond the car's length from the bay: the last stop
constexpr double kStandstill = 0.05;      // metres per second
constexpr double kHesitationDeceleration = 1.5;  // metres per second squared, slowing down to hesitate
constexpr double kMisparkedSeconds = 0.5;        // standing off the bay's volumes this long: put it right
constexpr double kOnTheWayMetres = 8.0;          // driven before each stop on the way
constexpr double kOvershootStep = 0.1;           // metres between the points of the overshoot
// An axis value, however small, takes the steering over from the on-screen sources.
constexpr float kStraightSteer = 1e-4f;

double now(const engine::Engine& engine) {
    return engine.time().time;
}

}  // namespace

Autopilot::Settings Autopilot::Settings::novice() {
    Settings s;
    s.tracking.cruiseSpeed *= 0.5;
    s.tracking.reverseSpeed *= 0.5;
    s.reactionSeconds = 0.4;
    s.hesitations = 1;
    s.hesitationSeconds = 1.5;
    return s;
}

Autopilot::Settings Autopilot::Settings::beginner() {
    Settings s;
    s.tracking.cruiseSpeed /= 3.0;
    s.tracking.reverseSpeed /= 3.0;
    s.reactionSeconds = 0.8;
    s.hesitations = 2;
    s.hesitationSeconds = 2.0;
    s.overshootMetres = 0.5;
    s.margins.insert(s.margins.begin(), 0.5);  // keeps well clear while it can
    s.tracking.nearSpeed = 0.5;                // and creeps past what is close
    s.tracking.nearSpeedPerMetre = 1.0;
    return s;
}

std::optional<Autopilot::Settings> Autopilot::Settings::named(std::string_view driver) {
    if (driver.empty()) {
        return Settings{};
    }
    if (driver == "novice") {
        return novice();
    }
    if (driver == "beginner") {
        return beginner();
    }
    return std::nullopt;
}

Autopilot::Autopilot() : Autopilot(Settings{}) {}

Autopilot::Autopilot(Settings settings) : settings_(std::move(settings)), tracker_(settings_.tracking) {}

Autopilot::~Autopilot() = default;

std::optional<Autopilot::Car> Autopilot::findCar(engine::Engine& engine) {
    engine::SceneObject* object = player_.find(engine);
    auto* controller = object ? object->getComponent<vehicle::VehicleController>() : nullptr;
    if (!controller) {
        return std::nullopt;
    }
    Car car;
    car.object = object;
    car.controller = controller;
    const double heading = headingOf(object->forward());
    const glm::vec3 p = object->position();
    const glm::dvec2 rear = glm::dvec2(p.x, p.z) - forwardOf(heading) * (0.5 * controller->tuning.wheelbase);
    car.rearAxle = {rear.x, rear.y, heading};
    car.speed = controller->speedMetresPerSecond;
    return car;
}

CarShape Autopilot::shapeOf(const Car& car) const {
    const vehicle::VehicleController& c = *car.controller;
    return {c.tuning.length, c.tuning.width, c.tuning.height, c.tuning.wheelbase};
}

bool Autopilot::goalChanged(const DriveGoal& goal) const {
    if (goal.kind != goal_.kind) {
        return true;
    }
    if (goal.kind == DriveGoal::Kind::Bay) {
        return glm::length(goal.bayCentre - goal_.bayCentre) > kGoalMoved ||
               std::abs(wrapAngle(goal.bayHeading - goal_.bayHeading)) > 0.05;
    }
    return goal.object != goal_.object;
}

// --- Planning ------------------------------------------------------------------------------------------

void Autopilot::startLeg(engine::Engine& engine, const Car& car, const DriveGoal& goal) {
    goal_ = goal;
    retreating_ = false;
    retries_ = 0;
    failedToPlan_ = false;
    std::vector<glm::dvec2> points = goals_.knownPoints(engine);
    points.push_back(positionOf(car.rearAxle));
    // One map serves every leg while the course around the car stays the same.
    if (!map_.stillServes(engine.activeScene(), *car.object, points, {goals_.closedBay()})) {
        map_.build(engine.activeScene(), *car.object, shapeOf(car), points, {goals_.closedBay()});
    }
    mapFloor_ = car.object->position().y;
    phase_ = goal.kind == DriveGoal::Kind::Bay ? Phase::Parking : Phase::Driving;
    planLeg(engine, car);
}

PlanGoal Autopilot::planGoalFor(const Car& car) const {
    PlanGoal plan;
    if (goal_.kind != DriveGoal::Kind::Bay) {
        plan.kind = PlanGoal::Kind::Region;
        plan.region = goal_.region;
        return plan;
    }
    const double wheelbase = car.controller->tuning.wheelbase;
    const glm::dvec2 f = forwardOf(goal_.bayHeading);
    const glm::dvec2 rear = goal_.bayCentre - f * (0.5 * wheelbase);
    plan.kind = PlanGoal::Kind::Pose;
    plan.pose = {rear.x, rear.y, goal_.bayHeading};
    if (retreating_) {
        // Out through the bay's mouth: behind the parked pose when the marker says drive in forwards,
        // ahead of it when the bay is reversed into.
        const double away = car.controller->tuning.length + kRetreatExtra;
        const bool forwardsIn = !goal_.hasMarker || glm::dot(goal_.bayCentre - goal_.markerCentre, f) >= 0.0;
        for (double side : {forwardsIn ? -1.0 : 1.0, forwardsIn ? 1.0 : -1.0}) {
            const Pose2 out{rear.x + f.x * side * away, rear.y + f.y * side * away, goal_.bayHeading};
            if (!map_.collides(out, settings_.margins.back())) {
                plan.pose = out;
                break;
            }
        }
    }
    return plan;
}

std::optional<std::vector<PathPoint>> Autopilot::search(const Car& car, const PlanGoal& goal,
                                                        double margin) const {
    const vehicle::VehicleController& c = *car.controller;
    PlannerSettings planner;
    const double lock = c.tuning.maxSteerDegrees * settings_.steerLockShare * kPi / 180.0;
    planner.maxCurvature = std::tan(lock) / c.tuning.wheelbase;
    planner.margin = margin;
    HybridAStar astar(map_, planner);
    return astar.plan(car.rearAxle, goal);
}

std::optional<std::vector<PathPoint>> Autopilot::stagedApproach(const Car& car, const PlanGoal& goal,
                                                                double margin) const {
    // Most bays are entered along their axis: reach a pose a car's length outside the mouth, lined up,
    // then drive (or reverse) straight in. The search to an open staging pose is quick.
    const glm::dvec2 f = forwardOf(goal.pose.heading);
    const double away = car.controller->tuning.length + kStagingExtra;
    const bool forwardsIn = !goal_.hasMarker || glm::dot(goal_.bayCentre - goal_.markerCentre, f) >= 0.0;
    const int direction = forwardsIn ? 1 : -1;
    const glm::dvec2 at = positionOf(goal.pose) - f * (direction * away);
    const Pose2 staging{at.x, at.y, goal.pose.heading};
    std::vector<PathPoint> straight;
    const int pieces = static_cast<int>(std::ceil(away / 0.1));
    for (int i = 1; i <= pieces; ++i) {
        const glm::dvec2 p = at + f * (direction * away * i / pieces);
        straight.push_back({{p.x, p.y, goal.pose.heading}, direction, 0.0});
    }
    const bool clear = std::none_of(straight.begin(), straight.end(), [&](const PathPoint& p) {
        return map_.collides(p.pose, std::min(margin, kBayMargin), false);
    });
    if (!clear || map_.collides(staging, margin)) {
        return std::nullopt;
    }
    PlanGoal toStaging = goal;
    toStaging.pose = staging;
    auto path = search(car, toStaging, margin);
    if (path) {
        path->insert(path->end(), straight.begin(), straight.end());
    }
    return path;
}

std::optional<std::vector<PathPoint>> Autopilot::planTo(const Car& car, const PlanGoal& goal) const {
    for (double margin : settings_.margins) {
        if (goal.kind == PlanGoal::Kind::Pose && !retreating_) {
            if (auto path = stagedApproach(car, goal, margin)) {
                return path;
            }
        }
        if (auto path = search(car, goal, margin)) {
            return path;
        }
    }
    return std::nullopt;
}

void Autopilot::planLeg(engine::Engine& engine, const Car& car) {
    ++plans_;
    lastPlanAt_ = now(engine);
    stuckSince_ = -1.0;
    const PlanGoal goal = planGoalFor(car);
    const bool stop = goal_.kind == DriveGoal::Kind::Bay;
    if (auto path = planTo(car, goal)) {
        addOvershoot(*path);
        tracker_.follow(*path, stop);
        return;
    }
    if (!failedToPlan_) {
        engine.log().info("autopilot: no clear way to the next goal; driving straight for it");
        failedToPlan_ = true;
    }
    // No way round the obstacles: the plain shortest drive, obstacles or not.
    const vehicle::VehicleController& c = *car.controller;
    const double radius =
        c.tuning.wheelbase / std::tan(c.tuning.maxSteerDegrees * settings_.steerLockShare * kPi / 180.0);
    const Pose2 target =
        goal.kind == PlanGoal::Kind::Pose
            ? goal.pose
            : Pose2{goal.region.center.x, goal.region.center.y,
                    std::atan2(goal.region.center.x - car.rearAxle.x, goal.region.center.y - car.rearAxle.z)};
    if (auto rs = ReedsShepp::shortest(car.rearAxle, target, radius)) {
        tracker_.follow(ReedsShepp::sample(car.rearAxle, *rs, radius, 0.1), stop);
    }
}

bool Autopilot::needsNewPlan(engine::Engine& engine, const Car& car, const PathTracker::Command& command) {
    const double t = now(engine);
    if (std::abs(car.object->position().y - mapFloor_) > kFloorChange) {
        std::vector<glm::dvec2> points = goals_.knownPoints(engine);
        points.push_back(positionOf(car.rearAxle));
        map_.build(engine.activeScene(), *car.object, shapeOf(car), points, {goals_.closedBay()});
        mapFloor_ = car.object->position().y;
        return true;
    }
    if (std::abs(command.speed) > kStuckCommand && std::abs(car.speed) < kStuckSpeed) {
        stuckSince_ = stuckSince_ < 0.0 ? t : stuckSince_;
    } else {
        stuckSince_ = -1.0;
    }
    // A light obstacle knocked aside (a cone) has moved: map it where it lies now and plan around it.
    if (t - lastMapCheckAt_ >= kReplanInterval) {
        lastMapCheckAt_ = t;
        std::vector<glm::dvec2> points = goals_.knownPoints(engine);
        points.push_back(positionOf(car.rearAxle));
        if (!map_.stillServes(engine.activeScene(), *car.object, points, {goals_.closedBay()})) {
            map_.build(engine.activeScene(), *car.object, shapeOf(car), points, {goals_.closedBay()});
            mapFloor_ = car.object->position().y;
            return true;
        }
    }
    if (t - lastPlanAt_ < kReplanInterval) {
        return false;
    }
    const bool stuck = stuckSince_ >= 0.0 && t - stuckSince_ > settings_.stuckSeconds;
    const bool strayed = tracker_.crossTrackError() > settings_.replanDistance;
    const bool missed = command.finished && goal_.kind != DriveGoal::Kind::Bay;
    return stuck || strayed || missed || !tracker_.active();
}

// --- In the bay ----------------------------------------------------------------------------------------

bool Autopilot::coversBay(const Car& car) const {
    const OrientedBox2 body = map_.footprint(car.rearAxle);
    return std::all_of(goal_.parkingVolumes.begin(), goal_.parkingVolumes.end(),
                       [&body](const OrientedBox2& v) { return v.overlaps(body); });
}

void Autopilot::settle(engine::Engine& engine, const Car& car) {
    hold(engine);
    // A car that does not cover the bay is put right at once; one that does and is still here after a
    // while was not counted by the level.
    const bool covers = coversBay(car);
    const double wait = covers ? settings_.retrySeconds : kMisparkedSeconds;
    if (now(engine) - settledSince_ < wait || retries_ >= settings_.maxRetries) {
        return;
    }
    // Back out and in again if the car covers the bay (the count starts over outside it), else just put
    // it right.
    ++retries_;
    retreating_ = covers;
    phase_ = Phase::Parking;
    planLeg(engine, car);
}

// --- The novice and the beginner ----------------------------------------------------------------------

double Autopilot::distanceToBay(const Car& car) const {
    const glm::dvec2 centre =
        positionOf(car.rearAxle) + forwardOf(car.rearAxle.heading) * (0.5 * car.controller->tuning.wheelbase);
    return glm::length(goal_.bayCentre - centre);
}

// The last stop comes close to the bay, on the way in; each one before it once another stretch of road
// has been driven, away from the bay.
bool Autopilot::hesitatesHere(const Car& car) const {
    const double reach = car.controller->tuning.length + kHesitationReach;
    const bool nearBay = goal_.kind == DriveGoal::Kind::Bay && distanceToBay(car) <= reach;
    if (hesitationsMade_ + 1 >= settings_.hesitations) {
        return phase_ == Phase::Parking && !retreating_ && nearBay;
    }
    return !nearBay && travelled_ >= kOnTheWayMetres * (hesitationsMade_ + 1);
}

// At each stop: slow down gently to a standstill (a sudden stop in a turn would swing the car off its
// path) and stand there a moment. The answer is the speed allowed meanwhile.
std::optional<double> Autopilot::hesitation(engine::Engine& engine, const Car& car) {
    if (hesitationsMade_ >= settings_.hesitations) {
        return std::nullopt;
    }
    if (hesitation_ == Hesitation::Ahead) {
        if (!hesitatesHere(car)) {
            return std::nullopt;
        }
        hesitation_ = Hesitation::Stopping;
        hesitationFrom_ = now(engine);
        hesitationSpeed_ = std::abs(car.speed);
    }
    if (hesitation_ == Hesitation::Stopping && std::abs(car.speed) < kStandstill) {
        hesitation_ = Hesitation::Standing;
        standingSince_ = now(engine);
    }
    if (hesitation_ == Hesitation::Standing && now(engine) - standingSince_ >= settings_.hesitationSeconds) {
        hesitation_ = Hesitation::Ahead;
        ++hesitationsMade_;
        return std::nullopt;
    }
    if (hesitation_ == Hesitation::Standing) {
        return 0.0;
    }
    return std::max(0.0, hesitationSpeed_ - kHesitationDeceleration * (now(engine) - hesitationFrom_));
}

// Until the overshoot has been driven, a path into the bay runs on past the parked pose and comes back:
// as deep as asked when the bay has room for it, less when it has not, not at all when it has none.
void Autopilot::addOvershoot(std::vector<PathPoint>& path) {
    if (settings_.overshootMetres <= 0.0 || overshot_ || retreating_ || goal_.kind != DriveGoal::Kind::Bay ||
        path.empty()) {
        return;
    }
    const PathPoint end = path.back();
    const glm::dvec2 along = forwardOf(end.pose.heading) * static_cast<double>(end.direction);
    const double margin = settings_.margins.back();
    for (double depth :
         {settings_.overshootMetres, 0.6 * settings_.overshootMetres, 0.3 * settings_.overshootMetres}) {
        const glm::dvec2 deep = positionOf(end.pose) + along * depth;
        if (map_.collides({deep.x, deep.y, end.pose.heading}, margin, false)) {
            continue;
        }
        const int pieces = static_cast<int>(std::ceil(depth / kOvershootStep));
        for (int i = 1; i <= pieces; ++i) {
            const glm::dvec2 p = positionOf(end.pose) + along * (depth * i / pieces);
            path.push_back({{p.x, p.y, end.pose.heading}, end.direction, 0.0});
        }
        for (int i = pieces - 1; i >= 0; --i) {
            const glm::dvec2 p = positionOf(end.pose) + along * (depth * i / pieces);
            path.push_back({{p.x, p.y, end.pose.heading}, -end.direction, 0.0});
        }
        overshootPlanned_ = depth;
        return;
    }
}

// The overshoot counts as driven once the car has gone half of it past the parked pose.
void Autopilot::noteOvershoot(const Car& car) {
    if (overshootPlanned_ <= 0.0 || overshot_ || goal_.kind != DriveGoal::Kind::Bay || retreating_) {
        return;
    }
    const double wheelbase = car.controller->tuning.wheelbase;
    const glm::dvec2 f = forwardOf(goal_.bayHeading);
    const glm::dvec2 parkedRear = goal_.bayCentre - f * (0.5 * wheelbase);
    const bool forwardsIn = !goal_.hasMarker || glm::dot(goal_.bayCentre - goal_.markerCentre, f) >= 0.0;
    const double past = glm::dot(positionOf(car.rearAxle) - parkedRear, f) * (forwardsIn ? 1.0 : -1.0);
    overshot_ = past >= 0.5 * overshootPlanned_;
}

// Where the rear axle will be once the commands already made are carried out, at today's speed: the
// novice drives for that pose, as a driver who knows their own lag looks ahead along the way.
Pose2 Autopilot::anticipated(const engine::Engine& engine, const Car& car) const {
    Pose2 pose = car.rearAxle;
    const double step = car.speed * engine.time().deltaTime;
    for (const Made& made : madeCommands_) {
        pose.heading = wrapAngle(pose.heading + step * made.command.curvature);
        const glm::dvec2 ahead = positionOf(pose) + forwardOf(pose.heading) * step;
        pose.x = ahead.x;
        pose.z = ahead.y;
    }
    return pose;
}

// The command made `reactionSeconds` ago (standing still before the first one is due).
PathTracker::Command Autopilot::reacted(engine::Engine& engine, const PathTracker::Command& command) {
    if (settings_.reactionSeconds <= 0.0) {
        return command;
    }
    const double t = now(engine);
    madeCommands_.push_back({t, command});
    while (!madeCommands_.empty() && madeCommands_.front().at <= t - settings_.reactionSeconds + 1e-9) {
        carriedOut_ = madeCommands_.front().command;
        madeCommands_.pop_front();
    }
    return carriedOut_;
}

// --- Controls ------------------------------------------------------------------------------------------

void Autopilot::apply(engine::Engine& engine, const Car& car, double curvature, double targetSpeed) {
    const vehicle::VehicleController& c = *car.controller;
    const double wanted = std::atan(curvature * c.tuning.wheelbase) * 180.0 / kPi;
    const double limit =
        std::max(1.0, static_cast<double>(c.steerLimitDegrees(static_cast<float>(car.speed))));
    float steer = static_cast<float>(std::clamp(wanted / limit, -1.0, 1.0));
    if (steer == 0.0f) {
        steer = kStraightSteer;
    }
    const bool automatic = !c.manualTransmission();
    const bool inReverse = c.direction == vehicle::VehicleController::Direction::Reverse;
    const DriverControls controls =
        pedals_.drive(targetSpeed, car.speed, automatic, inReverse, engine.time().deltaTime);
    engine::DriveControls& keys = engine.input().drive();
    keys = engine::DriveControls{};
    keys.throttleAxis = controls.throttle;
    keys.brakeAxis = controls.brake;
    keys.steerAxis = steer;
    keys.handbrake = controls.handbrake;
    if (!automatic) {
        vehicle::VehicleInputs::reverseSelected = controls.reverseGear;
    }
}

void Autopilot::hold(engine::Engine& engine) {
    engine::DriveControls& keys = engine.input().drive();
    keys = engine::DriveControls{};
    keys.steerAxis = kStraightSteer;
    keys.handbrake = true;
    pedals_.reset();
    madeCommands_.clear();
    carriedOut_ = {};
}

void Autopilot::release(engine::Engine& engine) {
    engine.input().drive() = engine::DriveControls{};
    pedals_.reset();
}

// --- Each frame ----------------------------------------------------------------------------------------

Autopilot::Phase Autopilot::drive(engine::Engine& engine) {
    if (engine.time().timeScale <= 0.0f) {
        return phase_;  // frozen: nothing moves, the controls stay as they are
    }
    const auto car = findCar(engine);
    if (!car) {
        release(engine);
        return phase_ = Phase::NoVehicle;
    }
    if (car_.get() != car->object) {
        car_ = car->object;
        goal_ = {};
        tracker_.clear();
    }
    if (auto* body = car->object->getComponent<engine::Rigidbody>(); body && body->isKinematic) {
        // Frozen in place (a reset): plan afresh from wherever it is released.
        hold(engine);
        tracker_.clear();
        goal_ = {};
        return phase_ = Phase::Waiting;
    }
    const DriveGoal goal = goals_.find(engine);
    if (goal.kind == DriveGoal::Kind::None) {
        hold(engine);
        return phase_ = Phase::Waiting;
    }
    if (goalChanged(goal) || phase_ == Phase::Waiting || phase_ == Phase::NoVehicle) {
        startLeg(engine, *car, goal);
    } else {
        goal_.bayOpen = goal.bayOpen;
        goal_.parkingVolumes = goal.parkingVolumes;
    }
    if (phase_ == Phase::Settled) {
        settle(engine, *car);
        if (phase_ == Phase::Settled) {
            return phase_;
        }
    }
    const Pose2 seen = anticipated(engine, *car);
    PathTracker::Command command = tracker_.update(seen, car->speed, map_.clearance(seen));
    if (needsNewPlan(engine, *car, command)) {
        planLeg(engine, *car);
        command = tracker_.update(seen, car->speed, map_.clearance(seen));
    }
    if (command.finished && goal_.kind == DriveGoal::Kind::Bay) {
        if (retreating_) {
            retreating_ = false;
            planLeg(engine, *car);
            command = tracker_.update(seen, car->speed, map_.clearance(seen));
        } else {
            phase_ = Phase::Settled;
            settledSince_ = now(engine);
            hold(engine);
            return phase_;
        }
    }
    travelled_ += std::abs(car->speed) * engine.time().deltaTime;
    noteOvershoot(*car);
    if (const auto allowed = hesitation(engine, *car)) {
        command.speed = std::clamp(command.speed, -*allowed, *allowed);
        stuckSince_ = -1.0;
    }
    const PathTracker::Command carried = reacted(engine, command);
    apply(engine, *car, carried.curvature, carried.speed);
    return phase_;
}

}  // namespace game::autopilot
