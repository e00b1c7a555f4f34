#pragma once

#include <map>
#include <string>

#include "engine/prefs/TemporaryFolder.h"

namespace e2e {

// What one run of the game printed and left behind.
struct RunResult {
    int status = -1;
    std::string out;  // stdout: the --dump-prefs lines (and anything the game prints)
    std::string err;  // stderr: the diagnostic log (the game runs --verbose) and error messages
    std::map<std::string, std::string> prefs;

    bool has(const std::string& key) const { return prefs.count(key) != 0; }
    int intPref(const std::string& key, int fallback = 0) const;
    // For failure messages: status, stderr's last lines.
    std::string summary() const;
};

// Plays the real game headless, as a player would, in a temporary folder of its own: every play() is one
// launch with a script, on the same preferences file, so successive plays are successive launches. Every
// launch plays on the same day, kToday (its daily level, the date the level grid shows), whatever the
// machine's clock says.
class GameRun {
  public:
    static constexpr const char* kToday = "2027-03-14";

    GameRun();

    // Writes a preferences file before the first launch (a returning player's store).
    void seed(const std::map<std::string, int>& values);
    // Launches the game with `script`; `extraArgs` go on the command line as written.
    RunResult play(const std::string& script, const std::string& extraArgs = "");
    // Launches the game headless on this run's preferences with `args` (no script: the demo).
    RunResult launch(const std::string& args);
    // Launches the game headless as the player starts it: no --prefs, the per-user store under this run's
    // own home folder (playerPrefsPath()).
    RunResult launchAsPlayer(const std::string& args);
    std::string playerPrefsPath() const {
        return folder() + "/home/.local/share/Curbside/Curbside/preferences.txt";
    }
    // Writes a preferences file at `path` (a returning player's store).
    static void seedFile(const std::string& path, const std::map<std::string, int>& values);

    // Plays `script` in a window of the offscreen video driver and writes its last frame to `screenshot`.
    // The software GL driver keeps allocations until exit, so the child's leak check is off.
    RunResult playInWindow(const std::string& script, const std::string& screenshot,
                           const std::string& extraArgs = "");

    const std::string& folder() const { return folder_.path(); }
    std::string prefsPath() const { return folder() + "/prefs.txt"; }

    static std::string binary();
    // True when this build's game has no autopilot (the script runner says so).
    static bool lacksAutopilot(const RunResult& r);

  private:
    RunResult run(const std::string& program, const std::string& args, bool ownPrefs = true);

    curbside_test::TemporaryFolder folder_;
    int launches_ = 0;
};

}  // namespace e2e
