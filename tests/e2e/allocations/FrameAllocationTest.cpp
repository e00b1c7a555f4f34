// Level play allocates no memory in any frame: level 1 played over and over by the novice autopilot, a
// minute of driving through its gate and into its bay (trigger contacts, the checkpoint, the parking
// volumes, the HUD, the countdown and the log lines they write), with every heap allocation counted frame
// by frame. The script and the autopilot, which drive before each frame as a player's hands do, are not
// counted; neither are the frames that load a scene or run no level time.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "allocation_counter/AllocationCounter.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/prefs/TemporaryFolder.h"

namespace {

using curbside_test::AllocationCounter;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kDrivenSeconds = 60.0;
constexpr int kLevelScene = 2;

// A player who answered the consent dialog and turned the rate-us prompt down: every win shows the
// completion dialog and its replay button.
void seedPreferences(const std::string& path) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(path));
    prefs.setInt("GDPRPolicy", 1);
    prefs.setInt("rateuscount", -1);
    prefs.flush();
}

// Menu, garage, level 1; then the level won and replayed until the test has its minute.
std::string script() {
    std::string s =
        "wait 3.5\nwait 2\n"
        "tap Menu_UI_Controllers.TapToPlay\nwait 0.5\nclose-ad\ntap "
        "Menu_UI_Controllers.ModePanelButtonsCall(1)\n"
        "wait 0.5\ntap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
        "tap Menu_UI_Controllers.SelectLevel(1)\ntap Menu_UI_Controllers.Play\n";
    for (int run = 0; run < 8; ++run) {
        s += "wait 1.5\ntap Generic_UI_Controllers.ObjectiveOk\nautopilot novice\nwait 2.5\nclose-ad\n"
             "tap Generic_UI_Controllers.GameRestartLevelComplete\n";
    }
    return s + "quit\n";
}

struct Drive {
    double seconds = 0.0;  // of level time in the counted frames
    int frames = 0;
    int allocatingFrames = 0;
    long allocations = 0;
    std::string firstAllocatingFrames;
};

TEST(FrameAllocations, LevelOneDrivenForAMinuteAllocatesInNoFrame) {
    curbside_test::TemporaryFolder folder;
    const std::string scriptPath = folder.path() + "/drive.script";
    std::ofstream(scriptPath) << script();
    app::Options options;
    options.headless = true;
    options.prefsPath = folder.path() + "/prefs.txt";
    seedPreferences(*options.prefsPath);
    options.scriptFile = scriptPath;
    options.dataDir = std::string(CURBSIDE_SOURCE_DIR) + "/data";
    engine::DesktopHost host;
    app::GameSession session(options, host);
    ASSERT_FALSE(session.prepare().has_value());
    engine::Engine& engine = session.engine();
    app::ScriptRunner& runner = *session.script();
    engine.loadSceneNow(0);

    Drive drive;
    while (drive.seconds < kDrivenSeconds) {
        ASSERT_EQ(runner.beforeFrame(engine, kFrame), app::ScriptRunner::Status::Running)
            << "the script ended after " << drive.seconds << " s of driving";
        const bool inPlay = engine.activeSceneIndex() == kLevelScene && engine.time().timeScale > 0.0f;
        const engine::Scene* scene = engine.hasActiveScene() ? &engine.activeScene() : nullptr;
        const long before = AllocationCounter::count();
        if (inPlay) {
            AllocationCounter::start();
        }
        engine.runFrame(kFrame);
        AllocationCounter::stop();
        // A frame that loads a scene, or starts or ends the level (the objective dialog, the outcome
        // and its saved records freeze the time), is not a frame of driving.
        const bool stillInPlay =
            engine.hasActiveScene() && &engine.activeScene() == scene && engine.time().timeScale > 0.0f;
        if (!inPlay || !stillInPlay) {
            continue;
        }
        const long made = AllocationCounter::count() - before;
        drive.seconds += kFrame * engine.time().timeScale;
        ++drive.frames;
        if (made > 0) {
            if (++drive.allocatingFrames <= 5) {
                // Appended piece by piece: GCC 12 takes `" " + std::to_string(...)` for an overlapping copy.
                drive.firstAllocatingFrames.append(" ").append(std::to_string(drive.frames));
                drive.firstAllocatingFrames.append(" (").append(std::to_string(made)).append(")");
            }
            drive.allocations += made;
        }
    }
    EXPECT_EQ(drive.allocatingFrames, 0)
        << drive.allocations << " allocations in " << drive.frames
        << " frames; the first frames that allocate (allocations):" << drive.firstAllocatingFrames;
    std::printf("# %d frames, %.1f s of level time, %d allocating\n", drive.frames, drive.seconds,
                drive.allocatingFrames);
}

}  // namespace
