#pragma once

#include <functional>

#ifdef CURBSIDE_HAVE_SDL
#include "engine/backends/sdl_gl/WindowOptions.h"
namespace engine::sdl_gl {
class WindowApp;
}
#endif

namespace app {

class GameSession;

// Whether this build and this machine can show a window.
bool windowAvailable();

#ifdef CURBSIDE_HAVE_SDL
// How a window shows a prepared session (the desktop's window and the browser page): the session before
// each frame (a failed script command sets `status` to 3), the pause on focus loss, the host's fonts, the
// ads on screen, the keys, the clips; the --window size and --screenshot file. A bad --window flag is
// reported and sets `status` to 2. `session` and `status` must outlive the run.
engine::sdl_gl::WindowOptions windowOptions(GameSession& session, int& status);
// Lets a measuring driver change the window's options and reach the window app before the run.
using WindowTweak = std::function<void(engine::sdl_gl::WindowOptions&, engine::sdl_gl::WindowApp&)>;
#else
using WindowTweak = std::function<void()>;
#endif

// Drives a prepared session in a desktop window until it closes or the script ends. Returns the exit
// status.
int runWindow(GameSession& session, const WindowTweak& tweak = {});

}  // namespace app
