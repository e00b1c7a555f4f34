/*
 * Loads scene 0, then alternates the session's own step with one engine frame of fixed length
 * until that step ends the run or a quit is honoured. A failed step gives status 3, a scene error
 * 2 and a normal end 0.
 */
#include "app/HeadlessDriver.h"

#include <iostream>

#include "app/GameSession.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/SceneError.h"

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

int runHeadless(GameSession& session) {
    engine::Engine& engine = session.engine();
    try {
        engine.loadSceneNow(0);
        for (;;) {
            // The step comes before the frame, so input it sets is there when the frame runs.
            const auto status = session.beforeFrame(kFrameSeconds);
            if (status == ScriptRunner::Status::Failed) {
                return 3;
            }
            if (status == ScriptRunner::Status::Done) {
                break;
            }
            engine.runFrame(kFrameSeconds);
            if (engine.platform().quitRequested() && session.endsOnQuit()) {
                break;
            }
        }
    } catch (const engine::SceneError& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        return 2;
    }
    // Reached only through the two breaks above.
    engine.prefs().flush();
    return 0;
}

}  // namespace app
