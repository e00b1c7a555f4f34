/*
 * Each launch runs the built game as a child process through a shell and turns what it leaves
 * behind into a RunResult. play() and playInWindow() first write the script to a file, and the
 * public launchers then pass a program and its arguments to run(). That method builds the command
 * line, redirects both output streams to numbered files in the temporary folder, waits for the
 * exit, and reads the files back. The counter launches_ numbers the scripts and outputs, while the
 * preferences file is shared, so what one launch stores the next one finds.
 */
#include "e2e/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"

namespace e2e {
namespace {

// A file that cannot be opened gives an empty string, so a launch that wrote nothing looks the
// same as one without output.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, std::string> parsePrefs(const std::string& out) {
    std::map<std::string, std::string> prefs;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        // The game may print other text on stdout, so only lines with a non-empty key before the
        // first '=' and no space count: "Coins=5" is kept, "=5" and "a = 5" are dropped.
        if (eq != std::string::npos && eq > 0 && line.find(' ') == std::string::npos) {
            prefs[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return prefs;
}

}  // namespace

int RunResult::intPref(const std::string& key, int fallback) const {
    const auto it = prefs.find(key);
    // The fallback covers a missing key only; a value that does not start with a number makes
    // std::stoi throw.
    return it == prefs.end() ? fallback : std::stoi(it->second);
}

std::string RunResult::summary() const {
    std::string tail = err;
    std::size_t cut = tail.size();
    // Walks back over up to 12 line breaks. A final line break uses up the first step, so text
    // that ends in one shows its last 11 lines, and shorter text is shown whole.
    for (int lines = 0; lines < 12 && cut > 0; ++lines) {
        cut = tail.rfind('\n', cut - 1);
        if (cut == std::string::npos) {
            cut = 0;
        }
    }
    return "exit status " + std::to_string(status) + "; stderr ends:\n" + tail.substr(cut);
}

GameRun::GameRun() = default;

std::string GameRun::binary() {
    return std::string(CURBSIDE_BINARY_DIR) + "/app/curbside";
}

bool GameRun::lacksAutopilot(const RunResult& r) {
    // Status 3 alone is not enough, because a script that taps an object that is not there also
    // ends with it.
    return r.status == 3 && r.err.find("no autopilot in this build") != std::string::npos;
}

void GameRun::seed(const std::map<std::string, int>& values) {
    seedFile(prefsPath(), values);
}

void GameRun::seedFile(const std::string& path, const std::map<std::string, int>& values) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(path));
    for (const auto& [key, value] : values) {
        prefs.setInt(key, value);
    }
    // The game reads this file from another process, so the values must be on disk before the
    // launch.
    prefs.flush();
}

RunResult GameRun::play(const std::string& script, const std::string& extraArgs) {
    // run() increments launches_ later, so the + 1 gives the script the same number as its output:
    // script1.txt goes with launch1.out and launch1.err.
    const std::string file = folder() + "/script" + std::to_string(launches_ + 1) + ".txt";
    std::ofstream(file) << script;
    return launch("--script '" + file + "' " + extraArgs);
}

RunResult GameRun::launch(const std::string& args) {
    return run(binary() + " --headless", args);
}

RunResult GameRun::launchAsPlayer(const std::string& args) {
    // XDG_DATA_HOME would take precedence over HOME and lead the game to the real user's data, so
    // it is removed.
    return run("env -u XDG_DATA_HOME HOME='" + folder() + "/home' " + binary() + " --headless", args, false);
}

RunResult GameRun::playInWindow(const std::string& script, const std::string& screenshot,
                                const std::string& extraArgs) {
    const std::string file = folder() + "/script" + std::to_string(launches_ + 1) + ".txt";
    std::ofstream(file) << script;
    return run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + binary(),
               "--script '" + file + "' --screenshot '" + screenshot + "' " + extraArgs);
}

RunResult GameRun::run(const std::string& program, const std::string& args, bool ownPrefs) {
    const std::string base = folder() + "/launch" + std::to_string(++launches_);
    const std::string prefs = ownPrefs ? " --prefs '" + prefsPath() + "'" : "";
    // --verbose: the tests read the game's diagnostic lines from stderr.
    const std::string command = std::string("CURBSIDE_TODAY=") + kToday + " " + program +
                                " --verbose --dump-prefs" + prefs + " " + args + " >'" + base + ".out' 2>'" +
                                base + ".err'";
    const int raw = std::system(command.c_str());
    RunResult r;
    // std::system returns a wait status, not an exit code: an exit with 3 has to be unpacked to 3,
    // and an end without a normal exit becomes -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(base + ".out");
    r.err = readFile(base + ".err");
    r.prefs = parsePrefs(r.out);
    return r;
}

}  // namespace e2e
