#include "engine/backends/sdl_gl/WindowApp.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "engine/backends/sdl_gl/AudioDevice.h"
#include "engine/backends/sdl_gl/ClipSynth.h"
#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/GlWindow.h"
#include "engine/backends/sdl_gl/InputMapper.h"
#include "engine/backends/sdl_gl/ProcessClock.h"

namespace engine::sdl_gl {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kLongestFrame = 0.1f;  // after a stall the game steps at most this far

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

std::string glText(GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return s ? s : "?";
}

// Focus and minimise tracking: the game hears once when it goes away and once when it comes back.
class FocusWatch {
  public:
    FocusWatch(Engine& engine, const WindowOptions& options, InputMapper& input)
        : engine_(engine), options_(options), input_(input) {}

    void handle(const SDL_WindowEvent& e) {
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
        input_.releaseAll();
        if (options_.onFocusLost) {
            options_.onFocusLost(engine_);
        }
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    bool ok = SDL_GetNumVideoDisplays() > 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!explicitDriver && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        ok = false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

int WindowApp::run(Engine& engine, const WindowOptions& options) {
    error_.clear();
    stats_ = WindowStats{};
    GlWindowSettings ws{options.title,  options.width,     options.height,
                        options.hidden, options.resizable, options.profile};
    std::unique_ptr<GlWindow> window = GlWindow::open(ws, error_);
    if (!window) {
        return kRunNoWindow;
    }
    std::unique_ptr<GlRenderer> renderer;
    try {
        renderer = std::make_unique<GlRenderer>(engine, options.profile,
                                                GlRenderer::Settings{options.shadowMapSize});
    } catch (const std::exception& e) {
        error_ = std::string("OpenGL cannot draw the game: ") + e.what();
        return kRunNoWindow;
    }
    stats_.glRenderer = glText(GL_RENDERER);
    const glm::ivec2 drawable = window->drawableSize();
    engine.log().info("window: " + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) +
                      ", OpenGL " + glText(GL_VERSION) + " on " + stats_.glRenderer);
    renderer->setAdScreens(options.adScreens);
    InputMapper input(engine);
    input.setAdScreens(options.adScreens);
    FocusWatch focus(engine, options, input);
    ClipSynth::addMissing(engine.audio());
    std::unique_ptr<AudioDevice> audio = options.audio ? AudioDevice::open(engine.log()) : nullptr;
    stats_.audioDevice = audio != nullptr;
    if (audio) {
        engine.audio().setOutput(&audio->mixer());
        audio->mixer().adoptPlaying(engine.audio());
    }
    engine.setRenderer(renderer.get());

    const double frameBudget = options.maxFramesPerSecond > 0 ? 1.0 / options.maxFramesPerSecond : 0.0;
    Clock::time_point previous = Clock::now();
    double busySeconds = 0.0;
    bool running = true;
    while (running) {
        const Clock::time_point start = Clock::now();
        SDL_Event e;
        if (focus.minimised()) {
            SDL_WaitEventTimeout(nullptr, 100);  // nothing to see: idle until something happens
        }
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                running = false;
            } else if (e.type == SDL_WINDOWEVENT) {
                focus.handle(e.window);
            }
            input.handle(e);
        }
        const glm::ivec2 windowSize = window->windowSize();
        const glm::ivec2 pixels = window->drawableSize();
        const glm::ivec2 frameSize =
            options.renderSize.x > 0 && options.renderSize.y > 0 ? options.renderSize : pixels;
        input.setScreen(windowSize, frameSize);
        engine.input().setScreenSize(glm::vec2(frameSize));
        renderer->setFrameSize(frameSize);

        float dt = options.fixedFrameSeconds;
        if (dt <= 0.0f) {
            dt = stats_.frames == 0
                     ? 1.0f / 60.0f
                     : std::min(kLongestFrame, std::chrono::duration<float>(start - previous).count());
        }
        previous = start;
        if (options.beforeFrame && !options.beforeFrame(engine, dt)) {
            running = false;  // the session is over: this frame is the last one drawn
        }
        engine.runFrame(dt);
        if (audio) {
            audio->mixer().update(engine.audio());
        }
        renderer->framebuffer().blitToWindow(pixels);
        window->swap();
        ++stats_.frames;
        if (stats_.frames == 1) {
            stats_.secondsToFirstFrame = ProcessClock::secondsSinceStart();
        } else {
            busySeconds += std::chrono::duration<double>(Clock::now() - start).count();
        }
        if (engine.platform().quitRequested() ||
            (options.maxFrames > 0 && stats_.frames >= options.maxFrames)) {
            running = false;
        }
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (running && spent < frameBudget) {
            std::this_thread::sleep_for(std::chrono::duration<double>(frameBudget - spent));
        }
    }
    stats_.averageFrameMilliseconds =
        stats_.frames > 1 ? busySeconds * 1000.0 / static_cast<double>(stats_.frames - 1) : 0.0;

    int status = kRunOk;
    if (!options.screenshotPath.empty() && stats_.frames > 0 &&
        !ImageFile::writePng(options.screenshotPath, renderer->capture(), error_)) {
        status = kRunScreenshotFailed;
    }
    engine.setRenderer(nullptr);
    if (audio) {
        engine.audio().setOutput(nullptr);
        audio.reset();
    }
    engine.prefs().flush();
    return status;
}

}  // namespace engine::sdl_gl
