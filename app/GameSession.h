#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/DailyOffer.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"

namespace engine {
class Engine;
class Host;
}  // namespace engine

namespace adsdk {
class SandboxPlatform;
}

namespace game::autopilot {
class Autopilot;
}

namespace app {

class OutcomeWatcher;
class SceneBuildList;
class SessionFiles;
class SoakPlayer;

// The game assembled from the command line, shared by every driver (headless, window, browser): the
// preferences and files, the engine with its hooks, the build list, the ads, the scripted session or
// soak player, and the outcome watcher. A driver prepares it, calls beforeFrame before each frame it
// runs, and reports what the session asks it to.
class GameSession {
  public:
    // `host` is the machine under the game (engine/host/Host.h); it must outlive the session.
    GameSession(const Options& options, engine::Host& host);
    ~GameSession();

    // Sets everything up and checks every scene file. Returns an exit status on failure (2), or nothing.
    std::optional<int> prepare();
    // Before each frame of `frameSeconds`: the motion sensor's reading, the script or the soak player
    // (a failure reported on stderr), and the autopilot a driver started. Done and Failed end the session.
    ScriptRunner::Status beforeFrame(float frameSeconds);
    // A driver's own autopilot drive (the browser's tests): drives the level until an outcome is raised.
    void startAutopilot();
    // The window lost focus: a level in play pauses through its own pause operation.
    void pauseForFocusLoss();
    // The same set-up with no scene file read yet, for a host that must not hold its thread for long (a
    // browser page): it checks them with checkNextScene(), in the order of the build list, a step at a
    // time. A scene loaded before its check is read and built by that load.
    std::optional<int> prepareWithoutScenes();
    // Reads, or else builds, the next scene file not yet checked: one step of the check. Returns an exit
    // status on failure (2, the reason printed), or nothing.
    std::optional<int> checkNextScene();
    bool sceneChecked(int buildIndex) const;
    bool allScenesChecked() const;
    // Links open the way the host opens them (headless, they are only logged).
    void openLinksThroughHost();
    // Where the log's information lines go besides the --log file, set before prepare() (the browser sends
    // them to its console's information channel); --verbose sends them to stderr.
    void setInfoEcho(std::ostream* stream) { infoEcho_ = stream; }
    // Prints the preferences (for --dump-prefs).
    void dumpPreferences() const;
    // Writes the ad SDKs' call journal, one call a line, to the --ads-journal file. False when it could not.
    bool writeAdsJournal();

    // The ad SDKs of this session (null before prepare()): what they have on screen covers the game.
    adsdk::SandboxPlatform* ads() { return ads_.get(); }
    // Whether a full-screen ad covers the game now; closing it (false when none was shown).
    bool adOnScreen() const;
    bool closeAd();

    const Options& options() const { return options_; }
    engine::Host& host() { return *host_; }
    engine::Engine& engine() { return *engine_; }
    ScriptRunner* script() { return script_.get(); }
    // True when a script or a soak player drives the session.
    bool scripted() const { return script_ || soak_; }
    // Whether the game's quit ends the session at once (the soak player sees it itself before the next
    // frame, and reports the session).
    bool endsOnQuit() const { return !soak_; }
    // The level outcomes raised since the drive began (every driver stops the autopilot on one).
    OutcomeWatcher& outcomes() { return *outcomes_; }

    static std::string defaultDataDir();
    // Scenes built from the data folder's files so far (checks at start-up and loads).
    int sceneBuildCount() const;

  private:
    void makeEngine();
    std::optional<int> installAds();
    // prepare() with the first `scenes` scene files of the build list checked.
    std::optional<int> prepareChecking(std::size_t scenes);
    std::optional<int> loadScript();
    // Headless without a script or a soak player: the short demo.
    bool playsDemo() const;
    std::optional<int> startSoak();
    ScriptHooks makeHooks();
    bool levelInPlay() const;
    void stepAutopilot();
    void reportOutcome() const;

    Options options_;
    engine::Host* host_;                           // outlives the session
    std::unique_ptr<SessionFiles> files_;          // outlives the engine
    std::unique_ptr<adsdk::SandboxPlatform> ads_;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<SceneBuildList> scenes_;
    std::unique_ptr<OutcomeWatcher> outcomes_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<SoakPlayer> soak_;
    std::unique_ptr<game::autopilot::Autopilot> autopilot_;
    bool driverAutopilot_ = false;  // started by startAutopilot, not by a script
    std::ostream* infoEcho_ = nullptr;
    std::string dataDir_;
    DailyOffer daily_;
    int levelAtStart_ = 0;
    int cashAtStart_ = 0;
};

}  // namespace app
