#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/SoakPlayer.h"
#ifdef CURBSIDE_HAVE_SDL
#include "engine/backends/sdl_gl/WindowOptions.h"
#endif

namespace engine {
class Engine;
class FileIo;
class Host;
class Log;
class Preferences;
class PreferencesBacking;
class Scene;
}  // namespace engine

namespace adsdk {
class SandboxPlatform;
}

#ifdef CURBSIDE_HAVE_SDL
namespace engine::sdl_gl {
class WindowApp;
}
#endif

namespace game::autopilot {
class Autopilot;
}

namespace app {

class OutcomeWatcher;

// The game assembled from the command line: engine, preferences file, scenes of the data folder,
// ads configuration, physics, and the scripted session if any.
class GameSession {
  public:
    // `host` is the machine under the game (engine/host/Host.h); it must outlive the session.
    GameSession(const Options& options, engine::Host& host);
    ~GameSession();

    // Sets everything up and checks every scene file. Returns an exit status on failure (2), or nothing.
    std::optional<int> prepare();
    // The same set-up with no scene file read yet, for a host that must not hold its thread for long (a
    // browser page): it checks them with checkNextScene(), in the order of the build list, a step at a
    // time. A scene loaded before its check is read and built by that load.
    std::optional<int> prepareWithoutScenes();
    // Reads, or else builds, the next scene file not yet checked: one step of the check. Returns an exit
    // status on failure (2, the reason printed), or nothing.
    std::optional<int> checkNextScene();
    bool sceneChecked(int buildIndex) const;
    bool allScenesChecked() const;
    // Runs headless to the end of the script (or the demo). Returns the exit status.
    int runHeadless();
#ifdef CURBSIDE_HAVE_SDL
    // Lets a measuring driver change the window's options and reach the window app before the run.
    using WindowTweak = std::function<void(engine::sdl_gl::WindowOptions&, engine::sdl_gl::WindowApp&)>;
#else
    using WindowTweak = std::function<void()>;
#endif
    // Runs in a window until it closes or the script ends. Returns the exit status.
    int runWindow(const WindowTweak& tweak = {});
#ifdef CURBSIDE_HAVE_SDL
    // How a window session runs: the script before each frame (a failed command sets `status` to 3),
    // the pause on focus loss, the ads on screen. `status` must outlive the run.
    engine::sdl_gl::WindowOptions windowOptions(int& status);
#endif
    // Links open the way the host opens them (headless, they are only logged).
    void openLinksThroughHost();
    // Where the log's information lines go besides the --log file, set before prepare() (the browser sends
    // them to its console's information channel); --verbose sends them to stderr.
    void setInfoEcho(std::ostream* stream) {
        infoEcho_ = stream;
    }
    // Whether this build and this machine can show a window.
    static bool windowAvailable();
    // Prints the preferences (for --dump-prefs).
    void dumpPreferences() const;
    // Writes the ad SDKs' call journal, one call a line, to the --ads-journal file. False when it could not.
    bool writeAdsJournal();

    engine::Engine& engine() {
        return *engine_;
    }
    ScriptRunner* script() {
        return script_.get();
    }
    // The level outcomes raised since the drive began (every driver stops the autopilot on one).
    OutcomeWatcher& outcomes() {
        return *outcomes_;
    }

    static std::string defaultDataDir();
    // Scenes built from the data folder's files so far (checks at start-up and loads).
    int sceneBuildCount() const {
        return sceneBuilds_;
    }

  private:
    std::optional<int> openLogAndPreferences(std::unique_ptr<engine::Preferences>& prefs);
    void makeEngine(std::unique_ptr<engine::Preferences> prefs);
    static constexpr std::size_t kAllScenes = static_cast<std::size_t>(-1);
    // prepare() with the first `scenes` scene files of the build list checked.
    std::optional<int> prepareChecking(std::size_t scenes);
    void makeBuildList();
    std::shared_ptr<const nlohmann::json> readScene(std::size_t index) const;
    std::size_t nextCheck() const;
    std::optional<int> loadScript();
    // The flags naming files the session writes, before anything is written; `kept` are the preferences
    // files it must never write over.
    std::optional<int> checkOutputFlags(const std::vector<std::string>& kept) const;
    // Headless without a script or a soak player: the short demo.
    bool playsDemo() const;
    std::optional<int> startSoak();
    std::optional<int> makePreferencesIo(const std::string& prefsPath);
    ScriptRunner::Status beforeHeadlessFrame();
    ScriptHooks makeHooks();
    std::string scenePath(const char* file) const;
    void pauseForFocusLoss();
    void reportOutcome() const;

    Options options_;
    engine::Host* host_;  // outlives the engine
    std::optional<int> installAds();

    std::unique_ptr<engine::Log> log_;
    // The preferences store's file system, innermost first: the disk, then the test seams set up from the
    // environment. Outlives the engine.
    std::vector<std::unique_ptr<engine::FileIo>> prefsIo_;
    std::string ghostFolder_;  // beside the preferences file; empty while the store is in memory
    std::unique_ptr<adsdk::SandboxPlatform> ads_;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::unique_ptr<engine::Scene>> prebuilt_;  // built at start-up, asleep, until first loaded
    std::vector<std::shared_ptr<const nlohmann::json>> documents_;  // each scene file, once read
    std::vector<bool> checked_;                                     // by index of the build list
    std::unique_ptr<OutcomeWatcher> outcomes_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<SoakPlayer> soak_;
    std::unique_ptr<game::autopilot::Autopilot> autopilot_;
    std::ostream* infoEcho_ = nullptr;
    std::string dataDir_;
    int levelAtStart_ = 0;
    int cashAtStart_ = 0;
    int sceneBuilds_ = 0;
};

}  // namespace app
