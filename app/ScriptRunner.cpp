/*
 * Plays a list of parsed commands, starting at most one before each frame. Wait, hold and
 * autopilot last over several frames and stay in current_ until they end; the other commands
 * finish as soon as they are started. Each call of beforeFrame first advances or ends the lasting
 * command, then looks for a quit or the end of the list, then starts the next command. A failure
 * is stored as text and reported through the returned status.
 */
#include "app/ScriptRunner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Printable.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// Returns the address of the live input flag, or null for an unknown name, which both callers
// check for.
bool* holdFlag(engine::Engine& engine, const std::string& control) {
    auto& d = engine.input().drive();
    if (control == "throttle")
        return &d.throttle;
    if (control == "brake")
        return &d.brake;
    if (control == "left")
        return &d.left;
    if (control == "right")
        return &d.right;
    if (control == "handbrake")
        return &d.handbrake;
    return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string file, ScriptHooks hooks)
    : commands_(std::move(commands)), file_(std::move(file)), hooks_(std::move(hooks)) {}

// Returns Failed so that beforeFrame can pass it straight on; the functions that return bool
// ignore it and return false themselves.
ScriptRunner::Status ScriptRunner::fail(const ScriptCommand& cmd, const std::string& why) {
    failure_ = engine::printable(file_) + ":" + std::to_string(cmd.line) + ": " +
               engine::printable(cmd.text) + ": " + why;
    return Status::Failed;
}

// With frames of 1/60 s, "wait 0.05" starts in one call and ends in the third call after it, so
// three frames run before the next command starts. A tap also leaves one frame for the game to
// react before the next command.
ScriptRunner::Status ScriptRunner::beforeFrame(engine::Engine& engine, float frameSeconds) {
    if (current_) {
        switch (current_->kind) {
            case ScriptCommand::Kind::Wait:
            case ScriptCommand::Kind::Hold:
                remaining_ -= frameSeconds;
                // The margin absorbs rounding from repeated subtraction, so a remainder of
                // 0.0000003 s does not cost another frame.
                if (remaining_ > 1e-6) {
                    return Status::Running;
                }
                if (current_->kind == ScriptCommand::Kind::Hold) {
                    releaseHold(engine);
                }
                break;
            case ScriptCommand::Kind::Autopilot:
                // Looked at before the time limit, so an outcome raised on the last allowed frame
                // still counts as success.
                if (hooks_.outcomeRaised && hooks_.outcomeRaised()) {
                    if (hooks_.autopilotStop) {
                        hooks_.autopilotStop(engine);
                    }
                    break;
                }
                autopilotSeconds_ += frameSeconds;
                if (autopilotSeconds_ > kAutopilotLimitSeconds) {
                    if (hooks_.autopilotStop) {
                        hooks_.autopilotStop(engine);
                    }
                    return fail(*current_,
                                "no outcome within " + std::to_string(int(kAutopilotLimitSeconds)) + " s");
                }
                // Needs no check for an empty hook: start refuses the command when this one is
                // missing.
                hooks_.autopilotStep(engine);
                return Status::Running;
            default:
                break;
        }
        current_ = nullptr;
    }
    // Reached only between commands: a wait, hold or drive in progress returns earlier and is not
    // cut short here.
    if (engine.platform().quitRequested()) {
        return Status::Done;
    }
    if (next_ >= commands_.size()) {
        return Status::Done;
    }
    // The list does not change after construction, so current_ may keep pointing at this element.
    const ScriptCommand& cmd = commands_[next_++];
    if (!start(engine, cmd)) {
        return Status::Failed;
    }
    return Status::Running;
}

bool ScriptRunner::start(engine::Engine& engine, const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
        case Kind::Wait:
            current_ = &cmd;
            remaining_ = cmd.seconds;
            return true;
        case Kind::Hold:
            if (bool* flag = holdFlag(engine, cmd.target)) {
                *flag = true;
            }
            current_ = &cmd;
            remaining_ = cmd.seconds;
            return true;
        case Kind::Tap:
            return tap(engine, cmd);
        case Kind::TapObject:
            return tapObject(engine, cmd);
        case Kind::KeyBack:
            engine.input().pressBack();
            return true;
        case Kind::Autopilot:
            // This is the only autopilot hook the command cannot do without; the others are
            // skipped when empty.
            if (!hooks_.autopilotStep) {
                fail(cmd, "no autopilot in this build");
                return false;
            }
            // Frozen, the level would never reach an outcome: say so at once.
            if (hooks_.levelInPlay && !hooks_.levelInPlay(engine)) {
                fail(cmd, "the level is not in play (no level, paused, or a dialog or an ad over it)");
                return false;
            }
            // An outcome left from an earlier drive would end this one at the next call, so it is
            // cleared before driving begins.
            if (hooks_.resetOutcome) {
                hooks_.resetOutcome();
            }
            autopilotSeconds_ = 0.0;
            if (hooks_.autopilotBegin) {
                hooks_.autopilotBegin(engine, cmd.target);
            }
            current_ = &cmd;
            // Steps at once so that the coming frame is already driven; the time count starts with
            // the next call.
            hooks_.autopilotStep(engine);
            return true;
        case Kind::CloseAd:
            // Having no ad to close is logged and does not fail the script.
            if (!hooks_.closeAd || !hooks_.closeAd(engine)) {
                engine.log().info("close-ad: no ad on screen");
            }
            return true;
        case Kind::Quit:
            // The script does not end here: a later beforeFrame returns Done once the platform
            // reports the request.
            engine.platform().quit();
            return true;
    }
    return true;
}

// Several buttons can be bound to one operation. The first that can be tapped now is used, and the
// command fails only if none can.
bool ScriptRunner::tap(engine::Engine& engine, const ScriptCommand& cmd) {
    const auto buttons = engine.ui().boundButtons(
        cmd.target, cmd.hasArg ? std::optional<std::string_view>(cmd.arg) : std::nullopt);
    if (buttons.empty()) {
        fail(cmd, "no button is bound to " +
                      engine::printable(cmd.target + (cmd.hasArg ? "(" + cmd.arg + ")" : "")));
        return false;
    }
    for (engine::Button* b : buttons) {
        if (engine.ui().canTap(*b)) {
            engine.ui().tap(b->object());
            return true;
        }
    }
    fail(cmd, "the button (" + engine::printable(buttons.front()->object().path()) +
                  ") is hidden, inactive or covered");
    return false;
}

bool ScriptRunner::tapObject(engine::Engine& engine, const ScriptCommand& cmd) {
    std::vector<engine::SceneObject*> named;
    auto collect = [&](engine::Scene& scene) {
        for (auto* root : scene.roots()) {
            root->forEachInSubtree([&](engine::SceneObject& o) {
                if (o.name() == cmd.target) {
                    named.push_back(&o);
                }
            });
        }
    };
    // The active scene is collected first, so its objects are tried before persistent ones with
    // the same name.
    if (engine.hasActiveScene()) {
        collect(engine.activeScene());
    }
    collect(engine.persistentScene());
    if (named.empty()) {
        fail(cmd, "no object named " + engine::printable(cmd.target));
        return false;
    }
    for (engine::SceneObject* o : named) {
        // A button is judged by the UI's own rule. Any other object must be active and be the very
        // object hit at its centre, so even a child lying over that point makes it untappable.
        auto* b = o->getComponent<engine::Button>();
        if (b ? engine.ui().canTap(*b)
              : (o->activeInHierarchy() && engine.ui().hitTest(engine.ui().screenRect(*o).center()) == o)) {
            engine.ui().tap(*o);
            return true;
        }
    }
    fail(cmd, "the object (" + engine::printable(named.front()->path()) + ") is hidden, inactive or covered");
    return false;
}

// Reads the control's name from current_, so it must run before current_ is cleared.
void ScriptRunner::releaseHold(engine::Engine& engine) {
    if (bool* flag = holdFlag(engine, current_->target)) {
        *flag = false;
    }
}

}  // namespace app
