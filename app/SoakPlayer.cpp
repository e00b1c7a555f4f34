/*
 * Plays the game at random from a seed. Before each frame it lets the current action run on or
 * ends it and draws the next, weighted by what the screen allows at that moment. All draws come
 * from one generator, so their number and order are part of what a seed reproduces; an added or
 * moved draw changes every later choice. Timed actions hold controls, a pointer or the autopilot,
 * and finishCurrent lets go of them before another action starts or the run ends. It also counts
 * what happened for a closing summary and fails the run when the game stays frozen with no way on.
 */
#include "app/SoakPlayer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"

namespace app {
namespace {

// Compared with the active scene's index to tell time spent in a level.
constexpr int kLevelScene = 2;
// Down, move and up must carry the same id to belong to one touch.
constexpr int kTapPointerId = 7;
constexpr int kLevels = 15;
// The message in parseSoakSettings spells this limit out, so change both together.
constexpr double kMaxSoakMinutes = 100000.0;
constexpr double kFarPlayerChance = 0.5;

// The name is the label shown in the summary.
struct ActionInfo {
    const char* name;
    double weight;  // before what the screen allows
};

// Indexed by SoakPlayer::Action. Weighted towards play: driving, the taps that lead into a level and out
// of its dialogs, few backs and stray taps. The player never closes the game: a session is as long as it
// was asked to be.
constexpr std::array<ActionInfo, 8> kActions{{
    {"taps", 40.0},
    {"stray-taps", 2.0},
    {"control-holds", 18.0},
    {"widget-holds", 8.0},
    {"waits", 8.0},
    {"backs", 1.0},
    {"autopilots", 30.0},
    {"ad-closes", 30.0},
}};

// How much more (or less) often a player taps a button than another when both can be tapped: the ways
// into a level and on to the next, the continue after a fail, seldom back to the menu, and never the exit
// dialog's Yes (closing the game would end the session before its time).
struct TapWeight {
    std::string_view operation;
    std::string_view argument;  // as the binding holds it; empty: any
    double weight;
};
// The first matching row wins. A weight of 0 means never tapped, and a button without a row counts
// as 1.
constexpr std::array<TapWeight, 13> kTapWeights{{
    {"ExitBtnYes", "", 0.0},
    {"WatchVideoBtn", "", 12.0},
    {"ObjectiveOk", "", 6.0},
    {"TapToPlay", "", 4.0},
    {"ModePanelButtonsCall", "1", 3.0},
    {"ModePanelButtonsCall", "2", 3.0},
    {"GaragePanelButtonsCall", "3", 5.0},  // the garage's Play
    {"Play", "", 5.0},
    {"NextLevel", "", 4.0},
    {"SelectLevel", "", 2.0},
    {"GameRestart", "", 2.0},
    {"MainMenu", "", 0.3},
    {"GamePause", "", 0.5},
}};

// Works through the button's binding, so a renamed object keeps its weight. "ModePanelButtonsCall"
// with argument "1" weighs 3, while with an argument that has no row it falls through to 1.
double tapWeight(const engine::SceneObject& object) {
    const auto* button = object.getComponent<engine::Button>();
    if (!button || !button->onClick) {
        return 1.0;
    }
    for (const TapWeight& row : kTapWeights) {
        if (button->onClick.info->name == row.operation &&
            (row.argument.empty() || button->onClick.argText() == row.argument)) {
            return row.weight;
        }
    }
    return 1.0;
}

// The remainder keeps any number within the five flags.
bool* driveFlag(engine::Engine& engine, std::size_t which) {
    auto& d = engine.input().drive();
    const std::array<bool*, 5> flags{&d.throttle, &d.brake, &d.left, &d.right, &d.handbrake};
    return flags[which % flags.size()];
}

// A button must be interactable as well as enabled; a slider or a pointer trigger only has to be
// enabled. Missing components count as not enabled.
bool takesPointer(const engine::SceneObject& object) {
    auto enabled = [](const engine::Component* c) { return c && c->isActiveAndEnabled(); };
    const auto* button = object.getComponent<engine::Button>();
    return (enabled(button) && button->interactable) || enabled(object.getComponent<engine::Slider>()) ||
           enabled(object.getComponent<engine::PointerEventTrigger>());
}

}  // namespace

// Returns the settings, or a message ready to be shown. The seed must be used up to its last
// character, so "12x" is refused.
std::variant<SoakSettings, std::string> parseSoakSettings(const std::string& seed,
                                                          const std::optional<std::string>& minutes) {
    SoakSettings settings;
    const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), settings.seed);
    if (ec != std::errc() || end != seed.data() + seed.size()) {
        return "curbside: --soak needs a whole number seed (0 to 2^64-1), got '" + seed + "'";
    }
    if (minutes) {
        const auto [mend, mec] =
            std::from_chars(minutes->data(), minutes->data() + minutes->size(), settings.minutes);
        // The finite test is needed because a NaN compares false with both bounds and would pass
        // them.
        if (mec != std::errc() || mend != minutes->data() + minutes->size() ||
            !std::isfinite(settings.minutes) || settings.minutes <= 0.0 ||
            settings.minutes > kMaxSoakMinutes) {
            return "curbside: --soak-minutes needs a number of minutes above 0 and up to 100000, got '" +
                   *minutes + "'";
        }
    }
    return settings;
}

// Subscribes with its own address, so the object must stay where it is until the destructor has
// unsubscribed it.
SoakPlayer::SoakPlayer(SoakSettings settings, ScriptHooks hooks)
    : settings_(settings), hooks_(std::move(hooks)), random_(settings.seed) {
    game::EventManager::GameCompleteEvent.Subscribe(this, &SoakPlayer::LevelWon);
    game::EventManager::ResetVehicleEvent.Subscribe(this, &SoakPlayer::Continued);
}

// Mirrors the constructor pair by pair; a subscription left behind would call into a destroyed
// object.
SoakPlayer::~SoakPlayer() {
    game::EventManager::GameCompleteEvent.Unsubscribe(this, &SoakPlayer::LevelWon);
    game::EventManager::ResetVehicleEvent.Unsubscribe(this, &SoakPlayer::Continued);
}

void SoakPlayer::LevelWon() {
    ++levelsWon_;
}

void SoakPlayer::Continued() {
    ++continues_;
}

// Half the sessions are played by someone who has come far already: the levels up to a random one are
// unlocked in the store before the game reads it, so the later levels are played too.
void SoakPlayer::storeUnlocks(engine::Engine& engine) {
    if (uniform(0.0, 1.0) >= kFarPlayerChance) {
        return;
    }
    // The index runs from 0 to 14, so between 1 and 15 levels are unlocked. Keys count from 0 and
    // the log from 1: with 3 reached, keys 0 to 2 are set and "levels 1 to 3" is logged.
    const int reached = 1 + static_cast<int>(index(kLevels));
    for (int level = 0; level < reached; ++level) {
        engine.prefs().setInt(game::keys::levelLockKey(level), 1);
    }
    engine.log().info("soak: levels 1 to " + std::to_string(reached) + " unlocked");
}

// Picks in proportion to weight. With weights 5, 1 and 0.5 the draw lies between 0 and 6.5; a draw
// of 5.7 leaves 0.7 after the first and goes below zero at the second, which is taken.
engine::SceneObject* SoakPlayer::pickTarget(const std::vector<engine::SceneObject*>& targets) {
    double total = 0.0;
    for (const engine::SceneObject* target : targets) {
        total += tapWeight(*target);
    }
    // Nothing to tap, or only buttons of weight 0: null tells the caller to leave the screen
    // alone.
    if (total <= 0.0) {
        return nullptr;
    }
    double pick = uniform(0.0, total);
    engine::SceneObject* chosen = nullptr;
    for (engine::SceneObject* target : targets) {
        const double weight = tapWeight(*target);
        // Targets of weight 0 are never remembered. Keeping the last one with a weight means that
        // a rounding remainder at the end of the list still yields a valid choice.
        if (weight > 0.0) {
            chosen = target;
            pick -= weight;
        }
        if (pick < 0.0) {
            break;
        }
    }
    return chosen;
}

// A slider is tapped and dragged to a random point of its width, so every position is set, not its centre.
void SoakPlayer::tapOrSlide(engine::Engine& engine, engine::SceneObject& target) {
    // Everything but a slider gets a plain tap through the UI.
    if (!target.getComponent<engine::Slider>()) {
        engine.log().info("soak: tap " + target.path());
        engine.ui().tap(target);
        return;
    }
    const engine::ScreenRect rect = engine.ui().screenRect(target);
    const glm::vec2 centre = rect.center();
    const glm::vec2 to{static_cast<float>(uniform(rect.min.x, rect.max.x)), centre.y};
    engine.log().info("soak: slide " + target.path());
    // The press goes to the centre, where tappable looks for the widget, and only then moves to
    // the drawn point, at the same height.
    engine.input().pushPointer({engine::PointerEvent::Type::Down, kTapPointerId, centre});
    engine.input().pushPointer({engine::PointerEvent::Type::Move, kTapPointerId, to});
    engine.input().pushPointer({engine::PointerEvent::Type::Up, kTapPointerId, to});
}

// The unit value goes from 0 to just below 1, so a test such as uniform(0.0, 1.0) < 0.4 holds in
// about 40% of draws.
double SoakPlayer::uniform(double low, double high) {
    // 53 random bits, so the draw is the same on every standard library.
    const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
}

// A count of 0 returns 0 without a draw, which avoids a remainder by zero; the result is then no
// valid index, so callers must not use it on an empty list.
std::size_t SoakPlayer::index(std::size_t count) {
    return count == 0 ? 0 : static_cast<std::size_t>(random_() % count);
}

// Without the hook, no ad is assumed to be showing.
bool SoakPlayer::adOnScreen() const {
    return hooks_.adOnScreen && hooks_.adOnScreen();
}

// A time scale of 0 counts as paused, whatever caused it.
bool SoakPlayer::levelInPlay(engine::Engine& engine) const {
    return engine.activeSceneIndex() == kLevelScene && engine.time().timeScale > 0.0f && !adOnScreen();
}

// What a finger could reach now: drawn UI objects that take the pointer and are the widget hit at their
// own centre (not covered, not off screen), in draw order.
std::vector<engine::SceneObject*> SoakPlayer::tappable(engine::Engine& engine) const {
    std::vector<engine::SceneObject*> found;
    // An ad covers everything, so nothing underneath is offered.
    if (adOnScreen()) {
        return found;
    }
    for (const engine::UiDrawItem& item : engine.ui().drawList()) {
        if (takesPointer(*item.object) && engine.ui().widgetAt(item.rect.center()) == item.object) {
            found.push_back(item.object);
        }
    }
    return found;
}

// A weight of 0 takes an action out of the draw. Under an ad, taps, widget holds and autopilot
// drop out, the rest add up to 2 + 18 + 8 + 1 + 30 = 59, and closing the ad comes up in about 30
// of 59 draws.
double SoakPlayer::weightOf(Action action, engine::Engine& engine) const {
    const double base = kActions[static_cast<std::size_t>(action)].weight;
    switch (action) {
        case Action::Tap:
        case Action::HoldWidget:
            return tappable(engine).empty() ? 0.0 : base;
        case Action::Autopilot:
            // The step hook is required here, so beforeFrame can call it without checking.
            return levelInPlay(engine) && hooks_.autopilotStep ? base : 0.0;
        case Action::CloseAd:
            return adOnScreen() ? base : 0.0;
        default:
            return base;
    }
}

// Draws an action, counts it, starts it and sets how long it lasts. Call finishCurrent first: the
// held controls are overwritten here, and a flag still set from before would then never be
// released.
void SoakPlayer::startNext(engine::Engine& engine) {
    std::array<double, kActions.size()> weights{};
    double total = 0.0;
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        weights[i] = weightOf(static_cast<Action>(i), engine);
        total += weights[i];
    }
    double pick = uniform(0.0, total);
    std::size_t chosen = 0;
    // Subtracts weights until the draw falls inside one. With the weights under an ad, 0, 2, 18,
    // 0, 8, 1, 0 and 30, a draw of 25 drops to 23, then 5, and stops at the 8: a wait. Entries of
    // 0 are stepped over because the draw is at least 0, and the bound keeps a rounding remainder
    // within the array.
    while (chosen + 1 < weights.size() && pick >= weights[chosen]) {
        pick -= weights[chosen];
        ++chosen;
    }
    // Relies on the table having the same order as the enum.
    current_ = static_cast<Action>(chosen);
    counts_[chosen] += 1;
    // A case that sets no duration is over at the next call.
    remaining_ = 0.0;
    switch (current_) {
        case Action::Tap: {
            if (engine::SceneObject* target = pickTarget(tappable(engine))) {
                tapOrSlide(engine, *target);
            }
            // The pause is drawn even when nothing was tapped.
            remaining_ = uniform(0.0, 1.0);
            break;
        }
        case Action::TapAnywhere: {
            const glm::vec2 size = engine.input().screenSize();
            // Draws inside braces are evaluated left to right, so x always takes the first one and
            // y the second.
            const glm::vec2 at{uniform(0.0, size.x), uniform(0.0, size.y)};
            // Not where it would close the game.
            const engine::SceneObject* hit = engine.ui().widgetAt(at);
            // Hitting no widget at all is fine; only one of weight 0 holds the touch back.
            if (!hit || tapWeight(*hit) > 0.0) {
                engine.input().pushPointer({engine::PointerEvent::Type::Down, kTapPointerId, at});
                engine.input().pushPointer({engine::PointerEvent::Type::Up, kTapPointerId, at});
            }
            remaining_ = uniform(0.0, 0.5);
            break;
        }
        case Action::HoldControl:
            // In about 40% of cases a second control is held as well. It may be the same one
            // again, which changes nothing.
            heldControl_[0] = driveFlag(engine, index(5));
            heldControl_[1] = uniform(0.0, 1.0) < 0.4 ? driveFlag(engine, index(5)) : nullptr;
            for (bool* flag : heldControl_) {
                if (flag) {
                    *flag = true;
                }
            }
            remaining_ = uniform(0.2, 4.0);
            break;
        case Action::HoldWidget: {
            const auto targets = tappable(engine);
            // The list cannot be empty: weightOf gives this action a weight of 0 when nothing is
            // tappable, and nothing has run since. The choice is even, without the tap weights.
            const engine::SceneObject& target = *targets[index(targets.size())];
            if (tapWeight(target) <= 0.0) {
                break;  // letting go over it would tap it
            }
            engine.log().info("soak: hold " + target.path());
            // Kept so that the release goes to the same point even if the widget has moved
            // meanwhile.
            pointer_ = engine.ui().screenRect(target).center();
            engine.input().pushPointer({engine::PointerEvent::Type::Down, kTapPointerId, pointer_});
            // Tells finishCurrent that a release is still owed.
            holdingPointer_ = true;
            remaining_ = uniform(0.1, 3.0);
            break;
        }
        case Action::Wait:
            remaining_ = uniform(0.1, 5.0);
            break;
        case Action::Back:
            engine.log().info("soak: back");
            engine.input().pressBack();
            remaining_ = uniform(0.0, 1.0);
            break;
        case Action::Autopilot:
            if (hooks_.resetOutcome) {
                hooks_.resetOutcome();
            }
            // Only marks the drive as running; the first autopilot step comes with the next
            // beforeFrame, if the level is still in play.
            driving_ = true;
            // Often to the level's end, sometimes only a stretch of it.
            remaining_ = uniform(0.0, 1.0) < 0.6 ? 900.0 : uniform(2.0, 40.0);
            break;
        case Action::CloseAd:
            if (hooks_.closeAd) {
                hooks_.closeAd(engine);
            }
            remaining_ = uniform(0.0, 1.0);
            break;
        // Not an action and never drawn, since the table has no row for it.
        case Action::Count:
            break;
    }
}

// Each part resets its own state after letting go, so calling this again, or after an action that
// held nothing, does no harm.
void SoakPlayer::finishCurrent(engine::Engine& engine) {
    // Taken by reference, so that the null is stored in the array itself.
    for (bool*& flag : heldControl_) {
        if (flag) {
            *flag = false;
            flag = nullptr;
        }
    }
    if (holdingPointer_) {
        engine.input().pushPointer({engine::PointerEvent::Type::Up, kTapPointerId, pointer_});
        holdingPointer_ = false;
    }
    if (driving_) {
        driving_ = false;
        if (hooks_.autopilotStop) {
            hooks_.autopilotStop(engine);
        }
    }
}

// Adds up only unbroken time: one frame that is not frozen, shows an ad or offers something to tap
// starts the count again.
void SoakPlayer::checkStuck(engine::Engine& engine, double seconds) {
    // Slow motion does not count, only a scale of exactly 0.
    const bool frozen = engine.time().timeScale == 0.0f;
    if (!frozen || adOnScreen() || !tappable(engine).empty()) {
        stuckFor_ = 0.0;
        return;
    }
    stuckFor_ += seconds;
    if (stuckFor_ >= kStuckSeconds) {
        const std::string scene = engine.hasActiveScene() ? engine.activeScene().name() : "no scene";
        // Names the seed and the frame so that the same session can be played again up to this
        // point.
        failure_ = "soak: stuck: the game has been frozen for " + std::to_string(int(kStuckSeconds)) +
                   " s with nothing to tap and no ad on screen (scene " + scene + ", seed " +
                   std::to_string(settings_.seed) + ", frame " + std::to_string(frames_) + ")";
    }
}

// Ends the run first if it is due, then counts the frame and checks for a freeze, and only then
// goes on with the current action or starts another. Every way out that ends the run passes
// through finishCurrent, so nothing stays held.
ScriptRunner::Status SoakPlayer::beforeFrame(engine::Engine& engine, float frameSeconds) {
    if (frames_ > 0 && frames_ % kProgressFrames == 0) {
        std::printf("soak: frame %llu\n", static_cast<unsigned long long>(frames_));
        // Flushed so that progress shows at once even when the output goes to a file or a pipe.
        std::fflush(stdout);
    }
    // Simulated time is worked out from the frame count, so frameSeconds must be the same in every
    // call. At 1/60 s, 10 minutes are over after 36000 frames.
    const double played = static_cast<double>(frames_) * frameSeconds;
    if (done_ || engine.platform().quitRequested() || played >= settings_.minutes * 60.0) {
        if (engine.platform().quitRequested() && !done_) {
            ending_ = "game quit";
        }
        finishCurrent(engine);
        return ScriptRunner::Status::Done;
    }
    // Happens once, ahead of the first counted frame.
    if (frames_ == 0) {
        storeUnlocks(engine);
    }
    frames_ += 1;
    // Counts paused time in the level too; the next counter takes only the frames in play, so it
    // can never be the larger.
    levelFrames_ += engine.activeSceneIndex() == kLevelScene ? 1 : 0;
    playFrames_ += levelInPlay(engine) ? 1 : 0;
    checkStuck(engine, frameSeconds);
    if (!failure_.empty()) {
        finishCurrent(engine);
        return ScriptRunner::Status::Failed;
    }
    remaining_ -= frameSeconds;
    if (driving_) {
        const bool outcome = hooks_.outcomeRaised && hooks_.outcomeRaised();
        // An outcome, the end of the drawn time, or a level no longer in play, for example through
        // a pause or an ad, each end the drive.
        if (!outcome && remaining_ > 0.0 && levelInPlay(engine)) {
            hooks_.autopilotStep(engine);
            return ScriptRunner::Status::Running;
        }
        // Drops the time left, so the drive is wound up and another action starts within this same
        // call.
        remaining_ = 0.0;
    }
    if (remaining_ > 0.0) {
        return ScriptRunner::Status::Running;
    }
    finishCurrent(engine);
    startNext(engine);
    return ScriptRunner::Status::Running;
}

std::string SoakPlayer::summary() const {
    char head[240];
    // Seconds are frames divided by 60, so 90 frames print as 1.5. The output is cut off at the
    // buffer's size, never written past it.
    std::snprintf(head, sizeof head,
                  "soak: seed %llu, %llu frames, %.1f simulated s (%.1f in a level, %.1f of them in play), "
                  "%d levels won, %d continues",
                  static_cast<unsigned long long>(settings_.seed), static_cast<unsigned long long>(frames_),
                  static_cast<double>(frames_) / 60.0, static_cast<double>(levelFrames_) / 60.0,
                  static_cast<double>(playFrames_) / 60.0, levelsWon_, continues_);
    std::string line = head;
    // Both arrays follow the order of the actions, so one index fits the count and its name.
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        line += ", " + std::to_string(counts_[i]) + " " + kActions[i].name;
    }
    return line + ", ended by " + ending_;
}

}  // namespace app
