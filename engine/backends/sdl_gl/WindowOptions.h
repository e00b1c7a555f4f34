#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/backends/sdl_gl/GlProfile.h"
#include "engine/host/FontFiles.h"
#include "engine/ui/AdScreen.h"

namespace engine {
class AudioSystem;
class Engine;
}  // namespace engine

namespace engine::sdl_gl {

// A key or game controller button that taps the UI button bound to `operation` (and, when given, that
// argument as text). Keys go by SDL's key names ("C", "Return", "Keypad Enter"), controller buttons by
// SDL's button names ("y", "back"). A `hold` key instead presses the on-screen control whose pointer-down
// calls `operation` for as long as the key is down (a control that acts while held).
struct KeyBinding {
    std::string key;
    std::string operation;
    std::string argument;
    bool hold = false;
};

// How WindowApp::run opens the window and drives the frame loop.
struct WindowOptions {
    std::string title = "Curbside";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // no visible window (benchmarks, tests)
    bool resizable = true;
    GlProfile profile = GlProfile::Core33;
    // Frames are drawn at this size; (0, 0) follows the window's drawable (high-DPI included).
    glm::ivec2 renderSize{0, 0};
    int shadowMapSize = 2048;
    // The UI's fonts, from the host (Host::fontFiles); without them no text is drawn.
    FontFiles fonts;

    // Written after the loop ends (script done, window closed, quit or frame limit): the last frame,
    // read from the game's own framebuffer. Empty: no screenshot.
    std::string screenshotPath;
    // Frame pacing: at most this many frames a second (0: as fast as it goes).
    int maxFramesPerSecond = 60;
    // Each frame advances the game by this much; 0 follows the wall clock (see engine/FrameClock.h).
    float fixedFrameSeconds = 0.0f;
    // The wall clock the frames follow, in seconds from any fixed origin; empty: the system's steady
    // clock (tests feed their own).
    std::function<double()> clock;
    // Stop after this many frames (0: no limit).
    long maxFrames = 0;
    bool audio = true;

    // Called before each frame, after the window's input reached the engine, with that frame's length.
    // Returning false ends the session: that frame still runs and is drawn, and is the screenshot.
    std::function<bool(Engine&, float frameSeconds)> beforeFrame;
    // The window lost focus or was minimised: pause the game through its own pause operation here.
    // The preferences store is flushed right after.
    std::function<void(Engine&)> onFocusLost;
    // The window got focus back (the game stays paused until the player resumes).
    std::function<void(Engine&)> onFocusGained;
    // The ads on screen, asked every frame (draws them and routes taps on their close controls).
    AdScreenSource adScreens;
    // Keys and controller buttons that tap UI buttons (the application's shortcuts).
    std::vector<KeyBinding> keyBindings;
    std::vector<KeyBinding> controllerBindings;
    // Adds the clips the application makes itself, a part at a time: called once a frame from the first
    // frame on screen until it returns false (nothing left to make); the sound device opens the frame
    // after. The first frames are silent, and none of them waits long.
    std::function<bool(AudioSystem&)> addClips;
};

// What a run measured.
struct WindowStats {
    long frames = 0;
    double secondsToFirstFrame = 0.0;       // from process start to the first frame on screen
    double averageFrameMilliseconds = 0.0;  // over the frames after the first
    bool audioDevice = false;
    std::string glRenderer;
};

}  // namespace engine::sdl_gl
