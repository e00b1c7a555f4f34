/*
 * Finds a winnable level for a seed by playing generated courses in full. Each drive copies the
 * parsed level scene, adds the course to it, loads it into a fresh engine and lets the autopilot
 * play at a fixed frame step until an outcome or a frame limit. The proof drops a candidate at the
 * first novice loss, then derives the countdown from the slower novice drive and the pars from
 * expert drives on that countdown. These figures come from replaying the level clock frame by
 * frame, because it does not count real seconds evenly.
 */
#include "app/DailyLevel.h"

#include "app/OutcomeWatcher.h"

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/JsonReader.h"
#include "engine/scenefile/SceneError.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/autopilot/Autopilot.h"
#include "game/core/ChosenMode.h"
#include "game/core/Constants.h"
#include "game/core/Countdown.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/Timer.h"

namespace app {
namespace {

// Shared by the drives and by clockLeft, so that a drive's seconds turn back into the number of
// frames it ran.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kObjectiveWait = 1.5f;
constexpr int kSpareSeconds = 6;

nlohmann::json* findNamed(nlohmann::json& objects, std::string_view name) {
    for (auto& o : objects) {
        if (o.value("name", "") == name) {
            return &o;
        }
    }
    return nullptr;
}

nlohmann::json& named(nlohmann::json& objects, std::string_view name, const std::string& file) {
    nlohmann::json* found = findNamed(objects, name);
    if (!found) {
        throw engine::SceneError(file + ": no object \"" + std::string(name) +
                                 "\" to add the daily level to");
    }
    return *found;
}

// Calls the operation on the first active component of the type, as a button press would reach it.
// An unregistered component or operation is silently passed over.
void callOperation(engine::Engine& e, const char* component, const char* operation) {
    const engine::ComponentType* type = e.registry().find(component);
    const engine::OperationInfo* op = type ? type->operation(operation) : nullptr;
    if (!op) {
        return;
    }
    e.activeScene().forEachComponent([&](engine::Component& c) {
        // typeid matches the exact class, so a component derived from the registered type is not
        // called. Clearing op after the call makes the rest of the walk do nothing.
        if (op && std::type_index(typeid(c)) == type->type && c.isActiveAndEnabled()) {
            op->call(c, engine::OperationArg());
            op = nullptr;
        }
    });
}

// A drive's stand-in date: the records it stores go to its throwaway store.
constexpr int kProofDate = 1;

// The class-wide state a drive changes, put back when it ends.
class GameWideState {
  public:
    GameWideState()
        : mode_(game::ChosenMode::stored),
          offer_(game::DailyChoice::offered),
          chosen_(game::DailyChoice::chosen),
          minutes_(game::Countdown::minutes),
          seconds_(game::Countdown::seconds) {}
    ~GameWideState() {
        game::ChosenMode::stored = mode_;
        game::DailyChoice::offered = offer_;
        game::DailyChoice::chosen = chosen_;
        game::Countdown::minutes = minutes_;
        game::Countdown::seconds = seconds_;
        // The constants are reset, not saved: values they held before the drive do not come back.
        game::Constants::Reset();
    }
    GameWideState(const GameWideState&) = delete;
    GameWideState& operator=(const GameWideState&) = delete;

  private:
    game::eModeState mode_;
    game::DailyChoice::Offer offer_;
    bool chosen_;
    int minutes_;
    float seconds_;
};

}  // namespace

DailyPlayground::DailyPlayground(const std::string& levelScenePath)
    : path_(levelScenePath), scene_(engine::readJsonFile(levelScenePath)) {}

void DailyPlayground::addLayouts(nlohmann::json& doc, const game::DailyCourse& course,
                                 const std::string& file) {
    nlohmann::json& groups = named(doc["objects"], "LevelManager", file)["children"];
    // The first child group gets layout(false) and the second layout(true); further groups are
    // left alone.
    for (std::size_t g = 0; g < groups.size() && g < 2; ++g) {
        groups[g]["children"].push_back(course.layout(g == 1));
    }
}

DailyDrive DailyPlayground::drive(const game::DailyCourse& course, bool night, bool novice, int limitSeconds,
                                  int parDay, int parNight) const {
    const GameWideState kept;  // put back after the engine is gone
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Engine e(nullptr, &log);
    e.setPhysics(std::make_unique<engine::BulletPhysicsWorld>());
    game::registerAllComponents(e.registry());
    // A copy for this drive alone: layouts added to scene_ itself would pile up from one candidate
    // to the next.
    nlohmann::json doc = scene_;
    addLayouts(doc, course, path_);
    game::DailyChoice::offered = {kProofDate, 0, limitSeconds, parDay, parNight};
    game::DailyChoice::chosen = true;
    engine::Preferences& prefs = e.prefs();
    // The mode is set twice, as a preference and in ChosenMode, and the two must agree. Both are
    // in place before the scene loads.
    prefs.setInt(game::keys::mode, night ? 2 : 1);
    prefs.setInt(game::keys::GDPRPolicy, 1);
    prefs.setInt("tutorialdone", 1);
    game::ChosenMode::stored = night ? game::eModeState::Advanced : game::eModeState::Beginner;
    OutcomeWatcher watch;
    e.loadSceneNow(
        "level",
        [&](engine::Scene& s) { engine::SceneLoader(e.registry()).loadJson(doc, path_ + " (daily)", s); }, 2);
    e.runFor(kObjectiveWait, kFrame);
    callOperation(e, "Generic_UI_Controllers", "ObjectiveOk");
    using game::autopilot::Autopilot;
    Autopilot pilot(novice ? Autopilot::Settings::novice() : Autopilot::Settings{});
    DailyDrive result;
    // Ten seconds beyond the countdown leave room for its end to be raised as an outcome. With a
    // limit of 599 s that is about 36,540 frames, after which the outcome is "none".
    const long maxFrames = static_cast<long>((limitSeconds + 10) / kFrame);
    long frames = 0;
    // The pilot acts before each frame, and the frame that raises the outcome is still counted.
    // The wait before the dialog's OK is not.
    for (; frames < maxFrames && !watch.raised(); ++frames) {
        pilot.drive(e);
        e.runFrame(kFrame);
    }
    pilot.release(e);
    result.outcome = watch.raised() ? watch.outcome() : "none";
    result.seconds = static_cast<float>(frames) * kFrame;
    // Read while this drive's engine still exists; the fraction is cut, so 1 min 12.9 s gives 72.
    result.timeLeft = game::Timer::min * 60 + static_cast<int>(game::Timer::sec);
    return result;
}

// Replays the clock's uneven minutes: when the seconds part falls below 1 it jumps to 59 of the
// minute before, so each such change skips about two seconds. A 65 s limit shows 1:05, reaches
// 0:59 after about 4 s and runs out after about 62 s. In the last minute, anything below 1 s
// counts as zero.
float DailyPlayground::clockLeft(int limitSeconds, float seconds) {
    int minutes = limitSeconds / 60;
    float left = static_cast<float>(limitSeconds % 60);
    const long steps = static_cast<long>(std::ceil(seconds / kFrame - 1e-6f));
    for (long i = 0; i < steps; ++i) {
        left -= kFrame;
        if (minutes == 0 && left < 1.0f) {
            return 0.0f;
        }
        if (left < 1.0f && minutes >= 1) {
            --minutes;
            left = 59.0f;
        }
    }
    return static_cast<float>(minutes * 60) + left;
}

// Searches upwards instead of adding the spare seconds, since a minute change eats into them. A
// 58.5 s drive gives 67, where plain addition would give 65: on 66 the clock would show only about
// 5.5 s.
int DailyPlayground::countdownFor(float seconds) {
    int limit = static_cast<int>(std::ceil(seconds));
    while (clockLeft(limit, seconds) < static_cast<float>(kSpareSeconds)) {
        ++limit;
    }
    return limit;
}

// Measures the par as the countdown records it, skipped seconds included, then rounds up with a
// small margin. A 30 s drive on a 67 s limit leaves about 35 s, so about 32 s are recorded and the
// par is 33.
int DailyPlayground::parFor(float seconds, int limitSeconds) {
    const float recorded = static_cast<float>(limitSeconds) - clockLeft(limitSeconds, seconds);
    return static_cast<int>(std::ceil(recorded + 0.05f));
}

std::optional<DailyLevel> DailyPlayground::prove(std::uint64_t seed) const {
    for (int candidate = 0; candidate < kCandidates; ++candidate) {
        DailyLevel level;
        level.seed = seed;
        level.candidate = candidate;
        level.course = game::DailyCourse::generate(seed, candidate);
        const DailyDrive day = drive(level.course, false, true, kProofLimitSeconds);
        if (day.outcome != "win") {
            continue;
        }
        const DailyDrive night = drive(level.course, true, true, kProofLimitSeconds);
        if (night.outcome != "win") {
            continue;
        }
        // The slower mode sets the one countdown that day and night share. It must be known before
        // the expert drives, which run on it, and before the pars, which are measured against it.
        level.noviceSeconds = std::max(day.seconds, night.seconds);
        level.limitSeconds = countdownFor(level.noviceSeconds);
        level.expertDaySeconds = drive(level.course, false, false, level.limitSeconds).seconds;
        level.expertNightSeconds = drive(level.course, true, false, level.limitSeconds).seconds;
        level.parDay = parFor(level.expertDaySeconds, level.limitSeconds);
        level.parNight = parFor(level.expertNightSeconds, level.limitSeconds);
        return level;
    }
    return std::nullopt;
}

}  // namespace app
