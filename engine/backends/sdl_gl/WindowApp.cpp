#include "engine/backends/sdl_gl/WindowApp.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/GlWindow.h"
#include "engine/backends/sdl_gl/InputMapper.h"
#include "engine/backends/sdl_gl/detail/AudioDevice.h"
#include "engine/host/ProcessClock.h"
#include "engine/prefs/Preferences.h"

namespace engine::sdl_gl {
namespace {

using Clock = std::chrono::steady_clock;

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// glGetString returns null on an error, and a std::string must not be built from null.
std::string glText(GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return s ? s : "?";
}

// Focus and minimise tracking: the game hears once when it goes away and once when it comes back.
class FocusWatch {
  public:
    FocusWatch(Engine& engine, const WindowOptions& options, InputMapper& input)
        : engine_(engine), options_(options), input_(input) {}

    // Minimising can bring both a minimised and a focus-lost event, and restoring can bring two as
    // well. `away_` folds each pair into one call, whichever event arrives first.
    void handle(const SDL_WindowEvent& e) {
        // Kept apart from `away_`: a window that only lost focus goes on at full rate, while a
        // minimised one lets `frame` idle.
        if (e.event == SDL_WINDOWEVENT_MINIMIZED) {
            minimised_ = true;
        } else if (e.event == SDL_WINDOWEVENT_RESTORED) {
            minimised_ = false;
        }
        if (e.event == SDL_WINDOWEVENT_FOCUS_LOST || e.event == SDL_WINDOWEVENT_MINIMIZED) {
            leave();
        } else if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.event == SDL_WINDOWEVENT_RESTORED) {
            come_back();
        }
    }
    bool minimised() const { return minimised_; }

  private:
    void leave() {
        if (away_) {
            return;
        }
        away_ = true;
        // A key let go while another window has the focus sends no key-up here, so held input is
        // dropped before the game's callback runs.
        input_.releaseAll();
        if (options_.onFocusLost) {
            options_.onFocusLost(engine_);
        }
        // After the callback, so that preferences it changes are written too; the process may be
        // ended while it is away, without reaching `finish`.
        engine_.prefs().flush();
    }
    void come_back() {
        if (!away_) {
            return;
        }
        away_ = false;
        if (options_.onFocusGained) {
            options_.onFocusGained(engine_);
        }
    }

    Engine& engine_;
    const WindowOptions& options_;
    InputMapper& input_;
    bool away_ = false;
    bool minimised_ = false;
};

}  // namespace

bool WindowApp::displayAvailable() {
    const bool explicitDriver = envSet("SDL_VIDEODRIVER");
#if defined(__linux__)
    // With neither, SDL would fall back to an invisible offscreen window.
    if (!explicitDriver && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        return false;
    }
#endif
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    bool ok = SDL_GetNumVideoDisplays() > 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!explicitDriver && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        ok = false;
    }
    if (!ok && started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Else the video system stays up for the window that follows: starting it again costs as much as the
    // first time.
    return ok;
}

// What one run holds between its frames.
struct WindowApp::Session {
    Session(Engine& e, const WindowOptions& o) : engine(e), options(o) {}

    Engine& engine;
    const WindowOptions& options;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<InputMapper> input;
    std::unique_ptr<FocusWatch> focus;
    std::unique_ptr<AudioDevice> audio;
    FrameClock frameClock;
    double busySeconds = 0.0;
    GLsync shown = nullptr;  // set after the last frame's swap
    bool makingClips = static_cast<bool>(options.addClips);
    bool soundStarted = false;  // the sound device was opened (or found missing)
};

namespace {

// Waits until the frame drawn before is done. Without it the software renderer lets the game run frames
// ahead and keeps every queued frame's commands and vertices (hundreds of megabytes when frames are not
// paced); one frame in flight still lets the game's update overlap the drawing. A browser paces frames
// itself (and WebGL cannot wait).
void waitForFrame(GLsync& frame) {
#ifndef __EMSCRIPTEN__
    if (frame) {
        glClientWaitSync(frame, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(frame);
    }
    frame = nullptr;
#else
    (void)frame;
#endif
}

void markFrame(GLsync& frame) {
#ifndef __EMSCRIPTEN__
    frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#else
    (void)frame;
#endif
}

}  // namespace

WindowApp::WindowApp() = default;
// Defined here, where Session is complete, because the unique_ptr has to be able to delete it.
WindowApp::~WindowApp() = default;

int WindowApp::run(Engine& engine, const WindowOptions& options) {
    if (!start(engine, options)) {
        return kRunNoWindow;
    }
    // A limit of 60 gives about 16.7 ms; zero or less gives a budget of 0, so the loop never
    // sleeps.
    const double frameBudget = options.maxFramesPerSecond > 0 ? 1.0 / options.maxFramesPerSecond : 0.0;
    for (;;) {
        const Clock::time_point begin = Clock::now();
        if (!frame()) {
            break;
        }
        const double spent = std::chrono::duration<double>(Clock::now() - begin).count();
        if (spent < frameBudget) {
            // A frame that took 6 ms of a 16.7 ms budget sleeps for about 10.7 ms. Time lost by a
            // slow frame is not made up later.
            std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
        }
    }
    return finish();
}

bool WindowApp::start(Engine& engine, const WindowOptions& options) {
    error_.clear();
    stats_ = WindowStats{};
    session_ = std::make_unique<Session>(engine, options);
    Session& s = *session_;
    GlWindowSettings ws{options.title,  options.width,     options.height,
                        options.hidden, options.resizable, options.profile};
    s.window = GlWindow::open(ws, error_);
    if (!s.window) {
        session_.reset();
        return false;
    }
    try {
        s.renderer = std::make_unique<GlRenderer>(engine, options.profile,
                                                  GlRenderer::Settings{options.shadowMapSize, options.fonts});
    } catch (const std::exception& e) {
        error_ = std::string("OpenGL cannot draw the game: ") + e.what();
        session_.reset();
        return false;
    }
    stats_.glRenderer = glText(GL_RENDERER);
    const glm::ivec2 drawable = s.window->drawableSize();
    engine.log().info("window: " + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) +
                      ", OpenGL " + glText(GL_VERSION) + " on " + stats_.glRenderer);
    // A screenshot reads the game's own framebuffer, and a fixed render size is scaled to the window from
    // it; else frames go straight to the window (no copy, no second colour and depth buffer).
    s.renderer->setDrawToWindow(options.screenshotPath.empty() &&
                                (options.renderSize.x <= 0 || options.renderSize.y <= 0));
    s.renderer->setAdScreens(options.adScreens);
    s.input = std::make_unique<InputMapper>(engine);
    s.input->setAdScreens(options.adScreens);
    s.input->setKeyBindings(options.keyBindings, options.controllerBindings);
    s.focus = std::make_unique<FocusWatch>(engine, options, *s.input);
    engine.setRenderer(s.renderer.get());
    return true;
}

bool WindowApp::frame() {
    Session& s = *session_;
    Engine& engine = s.engine;
    const WindowOptions& options = s.options;
    bool running = true;
    const Clock::time_point start = Clock::now();
    SDL_Event e;
    if (s.focus->minimised()) {
        SDL_WaitEventTimeout(nullptr, 100);  // nothing to see: idle until something happens
    }
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            running = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            s.focus->handle(e.window);
        }
        s.input->handle(e);
    }
    const glm::ivec2 windowSize = s.window->windowSize();
    const glm::ivec2 pixels = s.window->drawableSize();
    const glm::ivec2 frameSize =
        options.renderSize.x > 0 && options.renderSize.y > 0 ? options.renderSize : pixels;
    s.input->setScreen(windowSize, frameSize);
    engine.input().setScreenSize(glm::vec2(frameSize));
    s.renderer->setFrameSize(frameSize);

    float dt = options.fixedFrameSeconds;
    if (dt <= 0.0f) {
        dt = s.frameClock.frameBegins(options.clock
                                          ? options.clock()
                                          : std::chrono::duration<double>(start.time_since_epoch()).count());
    }
    if (options.beforeFrame && !options.beforeFrame(engine, dt)) {
        running = false;  // the session is over: this frame is the last one drawn
    }
    waitForFrame(s.shown);
    engine.runFrame(dt);
    if (const std::optional<Rumble> shake = engine.input().takeRumble()) {
        s.input->rumble(shake->strength, shake->seconds);
    }
    if (s.audio) {
        s.audio->mixer().update(engine.audio());
    }
    if (!s.renderer->drawsToWindow()) {
        s.renderer->framebuffer().blitToWindow(pixels);
    }
    s.window->swap();
    markFrame(s.shown);
    ++stats_.frames;
    if (stats_.frames == 1) {
        stats_.secondsToFirstFrame = ProcessClock::secondsSinceStart();
    } else {
        s.busySeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (engine.platform().quitRequested() || (options.maxFrames > 0 && stats_.frames >= options.maxFrames)) {
        running = false;
    }
    if (running && !s.soundStarted) {
        startSound();  // the first frame is on screen; sources that play already are heard from now on
    }
    return running;
}

void WindowApp::startSound() {
    Session& s = *session_;
    Engine& engine = s.engine;
    if (s.makingClips) {
        s.makingClips = s.options.addClips(engine.audio());
        return;  // the device opens in a frame of its own
    }
    s.soundStarted = true;
    s.audio = s.options.audio ? AudioDevice::open(engine.log()) : nullptr;
    stats_.audioDevice = s.audio != nullptr;
    if (s.audio) {
        engine.audio().setOutput(&s.audio->mixer());
        s.audio->mixer().adoptPlaying(engine.audio());
    }
}

GlRenderer* WindowApp::renderer() const {
    return session_ ? session_->renderer.get() : nullptr;
}

// Goes through the same path as a real window event, so repeated calls reach the game once.
// Without a session it does nothing.
void WindowApp::focusChanged(bool focused) {
    if (session_) {
        SDL_WindowEvent e{};
        e.type = SDL_WINDOWEVENT;
        e.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        session_->focus->handle(e);
    }
}

void WindowApp::setWorldScale(float scale) {
    if (session_) {
        session_->renderer->setWorldScale(scale);
    }
}

int WindowApp::finish() {
    Session& s = *session_;
    Engine& engine = s.engine;
    stats_.averageFrameMilliseconds =
        stats_.frames > 1 ? s.busySeconds * 1000.0 / static_cast<double>(stats_.frames - 1) : 0.0;

    int status = kRunOk;
    if (!s.options.screenshotPath.empty() && stats_.frames > 0 &&
        !ImageFile::writePng(s.options.screenshotPath, s.renderer->capture(), error_)) {
        status = kRunScreenshotFailed;
    }
    waitForFrame(s.shown);
    engine.setRenderer(nullptr);
    if (s.audio) {
        engine.audio().setOutput(nullptr);
        s.audio.reset();
    }
    engine.prefs().flush();
    session_.reset();
    return status;
}

}  // namespace engine::sdl_gl
