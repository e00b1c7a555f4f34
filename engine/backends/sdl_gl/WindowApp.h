#pragma once

#include <memory>
#include <string>

#include "engine/backends/sdl_gl/WindowOptions.h"

namespace engine {
class Engine;
}

namespace engine::sdl_gl {

class GlRenderer;

// The game in a window: opens it, draws every frame with OpenGL, feeds mouse, touch, keyboard and game
// controllers to the engine, plays the sound, and runs the frame loop until the session ends.
//
//     engine::sdl_gl::WindowApp window;
//     if (!engine::sdl_gl::WindowApp::displayAvailable()) { ...say so, point to --headless... }
//     int status = window.run(engine, options);   // window.error() holds the reason when status != 0
class WindowApp {
  public:
    static constexpr int kRunOk = 0;
    static constexpr int kRunNoWindow = 1;          // no window or no usable OpenGL: error() says why
    static constexpr int kRunScreenshotFailed = 4;  // the session ran, the screenshot could not be written

    WindowApp();
    ~WindowApp();

    // Whether a window can be shown here: a display (X11 or Wayland), or SDL_VIDEODRIVER naming a driver
    // explicitly (for example "offscreen" in tests). When it can, SDL's video system is left started (once
    // per process, whatever the number of calls) for the window that follows.
    static bool displayAvailable();

    // Runs until the window closes, the game quits, `beforeFrame` returns false or the frame limit is
    // reached. The engine needs its first scene loaded; the window's renderer and audio output are
    // attached to it only during the run.
    int run(Engine& engine, const WindowOptions& options);

    // The same run in steps, for a host that owns the frame loop (a browser calls `frame` once per
    // animation frame and paces it): `start` opens the window (false: error() says why), `frame` runs
    // one frame and says whether the session goes on, `finish` ends the run and returns its status.
    // `options` must outlive the run.
    bool start(Engine& engine, const WindowOptions& options);
    bool frame();
    int finish();
    // The host saw the game go away (true: back), as a window's focus events tell.
    void focusChanged(bool focused);
    // The share of the frame, per axis, that the 3D view is drawn at (see GlRenderer::setWorldScale).
    void setWorldScale(float scale);

    // One line naming what went wrong in the last run (empty when it went well).
    const std::string& error() const { return error_; }
    const WindowStats& stats() const { return stats_; }
    // The renderer while a run goes on (null before and after), for measurements.
    GlRenderer* renderer() const;

  private:
    struct Session;
    // One step towards sound, once a frame after the first: a part of the clips, else the sound device
    // opened. So the window shows at once and no frame waits long.
    void startSound();

    std::unique_ptr<Session> session_;
    std::string error_;
    WindowStats stats_;
};

}  // namespace engine::sdl_gl
