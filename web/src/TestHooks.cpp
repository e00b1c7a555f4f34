// What the browser tests ask the running game: where a button is, which scene is on, what the
// vehicle's controls hold. Read-only; the tests tap and touch the canvas themselves.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/AdScreenLayout.h"
#include "engine/ui/ButtonFinder.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/VehicleController.h"
#include "web/src/BrowserGame.h"

extern "C" web::BrowserGame* curbside_game();

namespace {

std::string answer;  // the last answer, read by the page before the next call

const char* reply(const nlohmann::json& value) {
    answer = value.dump();
    return answer.c_str();
}

// A rectangle in screen pixels (origin bottom-left) as fractions of the canvas from its top-left corner.
nlohmann::json onCanvas(const engine::ScreenRect& r, glm::vec2 screen) {
    return {{"x", r.center().x / screen.x}, {"y", 1.0f - r.center().y / screen.y},
            {"left", r.min.x / screen.x},   {"top", 1.0f - r.max.y / screen.y},
            {"right", r.max.x / screen.x},  {"bottom", 1.0f - r.min.y / screen.y}};
}

}  // namespace

// Where the button bound to `operation` (and `argument`, when not empty) that a tap would reach lies,
// or null when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_test_button(const char* operation,
                                                                 const char* argument) {
    web::BrowserGame* game = curbside_game();
    if (!game || !game->running()) {
        return reply(nullptr);
    }
    engine::Engine& engine = game->session().engine();
    engine::Button* button = engine::ButtonFinder::tappable(engine, operation, argument);
    if (!button) {
        return reply(nullptr);
    }
    return reply(onCanvas(engine.ui().screenRect(button->object()), engine.input().screenSize()));
}

// Where the drawn UI object named `name` lies (the first one found), or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_test_object(const char* name) {
    web::BrowserGame* game = curbside_game();
    if (!game || !game->running() || !game->session().engine().hasActiveScene()) {
        return reply(nullptr);
    }
    engine::Engine& engine = game->session().engine();
    const engine::SceneObject* found = nullptr;
    engine.activeScene().forEachComponent([&](engine::Component& c) {
        if (!found && c.object().name() == name && engine.ui().isVisible(c.object())) {
            found = &c.object();
        }
    });
    return reply(found ? onCanvas(engine.ui().screenRect(*found), engine.input().screenSize()) : nullptr);
}

// The close control of the full-screen ad on screen, or null when none is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_test_ad_close() {
    web::BrowserGame* game = curbside_game();
    if (!game || !game->running() || !game->session().adOnScreen()) {
        return reply(nullptr);
    }
    const glm::vec2 screen = game->session().engine().input().screenSize();
    return reply(onCanvas(engine::AdScreenLayout::closeControl(screen), screen));
}

// The scene on, the time scale and the game time so far, the game's screen, the tilt and the active
// vehicle's controls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* curbside_test_state() {
    web::BrowserGame* game = curbside_game();
    if (!game || !game->running()) {
        return reply({{"running", false}, {"status", game ? game->status() : -1}});
    }
    engine::Engine& engine = game->session().engine();
    nlohmann::json state = {
        {"running", true},
        {"scene", engine.hasActiveScene() ? engine.activeScene().name() : ""},
        {"timeScale", engine.time().timeScale},
        {"screen", {engine.input().screenSize().x, engine.input().screenSize().y}},
        {"tilt",
         {engine.input().acceleration().x, engine.input().acceleration().y, engine.input().acceleration().z}},
        {"outcome", game->outcome()},
        {"gameSeconds", engine.time().time},
        {"viewDensity", game->viewDensity()},
        {"frames", game->frames()},
        {"busyMs", game->busyMilliseconds()}};
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : engine.prefs().values()) {
        prefs[key] = value.kind == engine::PreferenceValue::Kind::Int ? nlohmann::json(value.intValue)
                                                                      : nlohmann::json(value.floatValue);
    }
    state["prefs"] = prefs;
    if (engine.hasActiveScene()) {
        engine.activeScene().forEachComponent([&](engine::Component& c) {
            auto* vehicle = dynamic_cast<vehicle::VehicleController*>(&c);
            if (vehicle && c.isActiveAndEnabled() && !state.contains("throttle")) {
                state["throttle"] = vehicle->throttleInput;
                state["steer"] = vehicle->steerInput;
            }
        });
    }
    return reply(state);
}

// Draws the 3D view at `density` device pixels per CSS pixel from now on, however slow the frames.
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_test_pin_view_density(double density) {
    if (web::BrowserGame* game = curbside_game()) {
        game->pinViewDensity(density);
    }
}

// Lets the autopilot drive the level on screen until its outcome.
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_test_autopilot() {
    if (web::BrowserGame* game = curbside_game()) {
        game->startAutopilot();
    }
}
