#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/OutcomeWatcher.h"
#include "app/WindowDriver.h"
#include "engine/backends/sdl_gl/WindowApp.h"
#include "engine/backends/sdl_gl/WindowOptions.h"
#include "web/src/BrowserHost.h"
#include "web/src/SlowFrameWatch.h"
#include "web/src/ViewScale.h"

namespace web {

// The game in a browser page: the same session as the window build, its frames driven by the browser's
// animation frames. A hidden page pauses the level and saves the preferences, as a window losing focus
// does; the device's motion sensor (through the host) tilts the phone in the game.
class BrowserGame {
  public:
    explicit BrowserGame(app::Options options);
    ~BrowserGame();

    // Sets the session up and starts the frame loop, which opens the window first. Returns false (the
    // reason printed) when it cannot.
    bool start();
    // One animation frame.
    void frame();
    app::GameSession& session() { return *session_; }
    // The session runs and its window is open.
    bool running() const { return running_ && windowOpen_; }
    int status() const { return status_; }

    void setTilt(float x, float y, float z, int screenAngleDegrees);
    void setVisible(bool visible);

    // Tests: the autopilot drives the level on screen, as a player would, until its outcome is raised
    // ("win", "fail" or "time-up", then readable from `outcome`).
    void startAutopilot() { session_->startAutopilot(); }
    const std::string& outcome() { return session_->outcomes().outcome(); }
    // Frames run so far and the time they took (game, drawing and the browser's GL calls).
    long frames() const { return frames_; }
    double busyMilliseconds() const { return busyMilliseconds_; }
    // Device pixels per CSS pixel of the 3D view now.
    double viewDensity() const { return viewScale_.density(); }
    void pinViewDensity(double density) { viewScale_.pin(density); }

  private:
    // Loads the first scene and opens the window on the canvas (false: the session ended, reason printed).
    bool openWindow();
    // One step of the scene files' check (false: a file is broken, the session ended, reason printed).
    bool checkScene();
    void end(int status);
    // Tells the page when another scene drew its first frame (the loading screen goes, tests time it).
    void noteScene();
    // Draws the 3D view at the density the recent frame rate allows.
    void scaleView();
    // Turns the graphics to Low, once, when frames stay slow at the lowest view density.
    void watchFrameRate(double frameSeconds);

    app::Options options_;
    BrowserHost host_;  // outlives the session
    std::unique_ptr<app::GameSession> session_;
    engine::sdl_gl::WindowApp window_;
    engine::sdl_gl::WindowOptions windowOptions_;
    std::string lastScene_;
    long frames_ = 0;
    double busyMilliseconds_ = 0.0;
    ViewScale viewScale_;
    SlowFrameWatch slowFrames_;
    double lastFrameAt_ = 0.0;  // ms, the page's clock
    int scriptStatus_ = 0;
    int status_ = 0;
    bool running_ = false;
    bool windowOpen_ = false;
};

}  // namespace web
