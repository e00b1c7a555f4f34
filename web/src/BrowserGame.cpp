#include "web/src/BrowserGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/SceneError.h"
#include "game/core/GraphicsChoice.h"
#include "game/core/PreferenceKeys.h"

// browser.js
extern "C" {
void curbside_session_ended(int status, int frames);
void curbside_scene_shown(const char* name, int frames);
void curbside_notice(const char* text);
}

namespace web {
namespace {

void runFrame(void* game) {
    static_cast<BrowserGame*>(game)->frame();
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* game) {
    static_cast<BrowserGame*>(game)->setVisible(!e->hidden);
    return EM_FALSE;
}

}  // namespace

BrowserGame::BrowserGame(app::Options options) : options_(std::move(options)) {}
BrowserGame::~BrowserGame() = default;

// The start is spread over the page's animation frames, so that no step holds the page for long: the
// session now; on the animation frames after it the first scene file read, then built, the window opened
// on it, its first frame; then the other scene files checked a step a frame, the clips made a few
// milliseconds a frame and the sound device opened (by the window).
bool BrowserGame::start() {
    session_ = std::make_unique<app::GameSession>(options_, host_);
    session_->setInfoEcho(&std::cout);  // the console's information channel, not its error one
    if (auto failed = session_->prepareWithoutScenes()) {
        end(*failed);
        return false;
    }
    session_->openLinksThroughHost();
    windowOptions_ = app::windowOptions(*session_, scriptStatus_);
    if (auto addClips = windowOptions_.addClips) {
        // The clips wait until the scene files are checked: one start step a frame.
        windowOptions_.addClips = [this, addClips](engine::AudioSystem& audio) {
            return !session_->allScenesChecked() || addClips(audio);
        };
    }
    windowOptions_.title = "Curbside";
    windowOptions_.profile = engine::sdl_gl::GlProfile::Es30;
    windowOptions_.maxFramesPerSecond = 0;  // the browser paces the frames
    running_ = true;
    emscripten_set_main_loop_arg(runFrame, this, 0, EM_FALSE);
    return true;
}

bool BrowserGame::openWindow() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    windowOptions_.width = std::max(1, static_cast<int>(cssWidth));
    windowOptions_.height = std::max(1, static_cast<int>(cssHeight));
    try {
        session_->engine().loadSceneNow(0);
    } catch (const engine::SceneError& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        end(2);
        return false;
    }
    if (!window_.start(session_->engine(), windowOptions_)) {
        std::cerr << "curbside: " << window_.error() << "\n";
        end(1);
        return false;
    }
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibilityChange);
    windowOpen_ = true;
    return true;
}

void BrowserGame::frame() {
    if (!running_) {
        return;
    }
    if (!windowOpen_) {
        if (!session_->sceneChecked(0)) {
            checkScene();  // a step of its own
        } else {
            openWindow();  // the first frame follows on the next animation frame
        }
        return;
    }
    if (!session_->allScenesChecked() && !checkScene()) {
        return;
    }
    bool goesOn = false;
    const double begin = emscripten_get_now();
    scaleView();
    try {
        goesOn = window_.frame();
        busyMilliseconds_ += emscripten_get_now() - begin;
        ++frames_;
        noteScene();
    } catch (const engine::SceneError& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        scriptStatus_ = 2;
    }
    if (!goesOn) {
        const int finished = window_.finish();
        end(scriptStatus_ != 0 ? scriptStatus_ : finished);
    }
}

bool BrowserGame::checkScene() {
    if (auto failed = session_->checkNextScene()) {
        if (windowOpen_) {
            window_.finish();
        }
        end(*failed);
        return false;
    }
    return true;
}

void BrowserGame::scaleView() {
    const double now = emscripten_get_now();
    if (lastFrameAt_ > 0.0) {
        viewScale_.addFrame((now - lastFrameAt_) / 1000.0);
        watchFrameRate((now - lastFrameAt_) / 1000.0);
    }
    lastFrameAt_ = now;
    window_.setWorldScale(viewScale_.share(emscripten_get_device_pixel_ratio()));
}

void BrowserGame::watchFrameRate(double frameSeconds) {
    engine::Preferences& prefs = session_->engine().prefs();
    if (prefs.hasKey(game::keys::graphics)) {
        slowFrames_.stop();  // the player's own choice (or the one made here before) stands
        return;
    }
    if (slowFrames_.addFrame(frameSeconds, viewScale_.density() <= ViewScale::kFloor)) {
        game::GraphicsChoice::Store(session_->engine(), true);
        prefs.setInt(game::keys::graphicsauto, 1);
        const char* text = "The frame rate is low: graphics set to Low (Settings changes it)";
        std::cout << "curbside: " << text << "\n";
        curbside_notice(text);
    }
}

void BrowserGame::noteScene() {
    engine::Engine& engine = session_->engine();
    // No active scene counts as an empty name. Only a change of name is reported, so reloading the
    // same scene tells the page nothing.
    const std::string scene = engine.hasActiveScene() ? engine.activeScene().name() : "";
    if (scene != lastScene_) {
        lastScene_ = scene;
        curbside_scene_shown(scene.c_str(), static_cast<int>(frames_));
    }
}

void BrowserGame::end(int status) {
    running_ = false;
    status_ = status;
    emscripten_cancel_main_loop();
    // A start that failed early may have no active scene, and then nothing is flushed.
    if (session_ && session_->engine().hasActiveScene()) {
        session_->engine().prefs().flush();
    }
    curbside_session_ended(status, static_cast<int>(frames_));
}

void BrowserGame::setVisible(bool visible) {
    if (running_) {
        window_.focusChanged(visible);
    }
}

void BrowserGame::setTilt(float x, float y, float z, int screenAngleDegrees) {
    host_.setMotion(x, y, z, screenAngleDegrees);
}

}  // namespace web
