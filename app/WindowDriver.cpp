/*
 * Shows a prepared game session in an SDL window and turns the way the run ends into an exit
 * status. windowOptions translates the session's options into window settings and installs hooks
 * that call back into the session during the run; runWindow checks the status it leaves, loads the
 * first scene and only then starts the window. The hooks share `status` by reference, so a script
 * that fails in mid-run still reaches the caller. Builds without SDL keep just windowAvailable and
 * runWindow, which answer false and 1.
 */
#include "app/WindowDriver.h"

#include <cstdio>
#include <iostream>

#ifdef CURBSIDE_HAVE_SDL
#include "adsdk/SandboxPlatform.h"
#include "app/detail/ClipSynth.h"
#include "app/detail/HudKeys.h"
#include "engine/backends/sdl_gl/WindowApp.h"
#endif
#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Printable.h"
#include "engine/host/Host.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/SceneError.h"

namespace app {

bool windowAvailable() {
#ifdef CURBSIDE_HAVE_SDL
    return engine::sdl_gl::WindowApp::displayAvailable();
#else
    return false;
#endif
}

#ifdef CURBSIDE_HAVE_SDL
namespace {

// How long a window frame may spend making clips, until they are all made (about 0.25 s of work).
constexpr double kClipMakingPerFrame = 0.004;

// What the session's ad SDKs have on screen, as the window draws it.
std::vector<engine::AdScreen> adScreensOf(adsdk::AdPlatform* platform) {
    // Banners come before full-screen cards in the list, and a session without an ad platform
    // gives an empty one.
    std::vector<engine::AdScreen> shown;
    if (!platform) {
        return shown;
    }
    for (const auto& banner : platform->screen().visibleBanners()) {
        shown.push_back(
            {engine::AdScreen::Kind::Banner, banner.network, "Banner", banner.position, {}, banner.colour});
    }
    for (const auto& card : platform->screen().cards()) {
        // Only full-screen ads get a close callback; banners carry an empty one. It holds the raw
        // platform pointer, so the platform must outlive the list, and it closes whatever is
        // current at the time of the call rather than this particular card.
        shown.push_back({engine::AdScreen::Kind::FullScreen, card.network,
                         card.format == "rewarded" ? "Rewarded video" : "Interstitial", "",
                         [platform] { platform->screen().closeCurrent(); }, card.colour});
    }
    return shown;
}

// The --window flag: WIDTHxHEIGHT in pixels; false (reported) when it is not one.
bool readWindowSize(const std::string& flag, engine::sdl_gl::WindowOptions& window) {
    int width = 0;
    int height = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "1080x2400" converts two fields and passes, "1080x2400px"
    // converts three and "1080x" one, so both are refused. `window` is written only after the
    // checks.
    if (std::sscanf(flag.c_str(), "%dx%d%c", &width, &height, &rest) != 2 || width < 64 || height < 64 ||
        width > 8192 || height > 8192) {
        std::cerr << "curbside: --window expects WIDTHxHEIGHT in pixels, 64 to 8192 each (for example "
                     "1080x2400), got \""
                  << engine::printable(flag) << "\"\n";
        return false;
    }
    window.width = width;
    window.height = height;
    return true;
}

}  // namespace

engine::sdl_gl::WindowOptions windowOptions(GameSession& session, int& status) {
    const Options& options = session.options();
    engine::sdl_gl::WindowOptions window;
    if (options.screenshotFile) {
        window.screenshotPath = *options.screenshotFile;
    }
    if (options.windowSize && !readWindowSize(*options.windowSize, window)) {
        status = 2;
        return window;
    }
    if (session.scripted() || options.screenshotFile) {
        window.fixedFrameSeconds = 1.0f / 60.0f;  // scripted sessions and screenshots reproduce exactly
    }
    window.fonts = session.host().fontFiles();
    // Runs during the window's loop, long after windowOptions has returned, which is why `status`
    // is captured by reference. Anything but Running returns false, and only a failure changes the
    // exit status.
    window.beforeFrame = [&session, &status](engine::Engine&, float frameSeconds) {
        const auto result = session.beforeFrame(frameSeconds);
        if (result == ScriptRunner::Status::Failed) {
            status = 3;
        }
        return result == ScriptRunner::Status::Running;
    };
    window.onFocusLost = [&session](engine::Engine&) { session.pauseForFocusLoss(); };
    window.keyBindings = hudKeys();
    window.controllerBindings = hudControllerButtons();
    // The batch has to survive from one call to the next, so it lives in the closure. A shared_ptr
    // keeps the closure copyable, and copies made after the first call go on with the same batch.
    // The result says whether clips are still to be made.
    window.addClips = [batch = std::shared_ptr<ClipSynth::Batch>()](engine::AudioSystem& audio) mutable {
        if (!batch) {  // the clips missing once the first frame shows
            batch = std::make_shared<ClipSynth::Batch>(audio);
        }
        return batch->makeFor(kClipMakingPerFrame);
    };
    window.adScreens = [&session] { return adScreensOf(session.ads()); };
    return window;
}
#endif

int runWindow(GameSession& session, const WindowTweak& tweak) {
#ifdef CURBSIDE_HAVE_SDL
    int status = 0;
    session.openLinksThroughHost();
    engine::sdl_gl::WindowOptions window = windowOptions(session, status);
    if (status != 0) {
        return status;  // a bad window flag, already reported
    }
    try {
        session.engine().loadSceneNow(0);
        engine::sdl_gl::WindowApp app;
        // Comes after the options are filled in, so a tweak can override any of them, hooks
        // included.
        if (tweak) {
            tweak(window, app);
        }
        const int run = app.run(session.engine(), window);
        if (run == engine::sdl_gl::WindowApp::kRunNoWindow) {
            std::cerr << "curbside: " << app.error() << "; run with --headless to play without a window\n";
            return 1;
        }
        if (run == engine::sdl_gl::WindowApp::kRunScreenshotFailed) {
            std::cerr << "curbside: " << app.error() << "\n";
            // A script failure (3) outranks the failed screenshot (1).
            return status != 0 ? status : 1;
        }
    } catch (const engine::SceneError& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        return 2;
    }
    // A failed script gets here too, so preferences are flushed before its status 3 is returned.
    session.engine().prefs().flush();
    return status;
#else
    (void)session;
    (void)tweak;
    return 1;
#endif
}

}  // namespace app
