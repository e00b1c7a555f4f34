#include <unistd.h>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/host/DesktopHost.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/scenefile/SceneError.h"
#include "fuzz/targets/FuzzTargets.h"

// Design note. The input is a returning player's store and a session script, split by a line "%%": above
// it, "KEY=VALUE" lines (an int, else a float; other lines are skipped), below it the script. The store is
// written by the game's own writer, so its checksums are valid and the values reach the game as they are;
// the script is then played headless through the whole game (shipped data, sandbox ads, the autopilot) for
// at most kMaxFrames frames. Afterwards the file on disk must read back as the values the game ended with.

namespace fuzz {
namespace {

namespace fs = std::filesystem;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxFrames = 2400;  // 40 simulated seconds: the splash, the menu and a short level
constexpr std::size_t kMaxValues = 64;
constexpr std::size_t kMaxKeyBytes = 64;
constexpr std::string_view kSplitLine = "%%";

struct Input {
    engine::PreferenceMap store;
    std::string script;
};

std::optional<engine::PreferenceValue> parseValue(std::string_view text) {
    int whole = 0;
    if (auto [end, ec] = std::from_chars(text.begin(), text.end(), whole);
        ec == std::errc() && end == text.end()) {
        return engine::PreferenceValue::ofInt(whole);
    }
    float real = 0.0f;
    if (auto [end, ec] = std::from_chars(text.begin(), text.end(), real);
        ec == std::errc() && end == text.end()) {
        return engine::PreferenceValue::ofFloat(real);
    }
    return std::nullopt;
}

void addValue(engine::PreferenceMap& store, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0 || equals > kMaxKeyBytes ||
        store.size() >= kMaxValues) {
        return;
    }
    if (const auto value = parseValue(line.substr(equals + 1))) {
        store.insert_or_assign(std::string(line.substr(0, equals)), *value);
    }
}

Input split(std::string_view input) {
    Input parsed;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        if (line == kSplitLine) {
            parsed.script = std::string(input.substr(std::min(at, input.size())));
            return parsed;
        }
        addValue(parsed.store, line);
    }
    // No split line: all of it is the script, played on an empty store (a first launch).
    parsed.store.clear();
    parsed.script = std::string(input);
    return parsed;
}

// A folder of this process's own, made afresh for every input and removed after it: the game keeps files
// beside its store.
std::string freshFolder() {
    static const std::string folder = "/tmp/curbside-fuzz-play-" + std::to_string(::getpid());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    return folder;
}

std::optional<std::string> playSession(const std::string& folder) {
    app::Options options;
    options.headless = true;
    options.prefsPath = folder + "/prefs.txt";
    options.scriptFile = folder + "/session.script";
    options.dataDir = CURBSIDE_FUZZ_DATA_DIR;
    engine::DesktopHost host;
    app::GameSession session(options, host);
    if (session.prepare()) {
        return std::nullopt;  // bad script syntax or another start-up refusal, reported in one line
    }
    engine::Engine& engine = session.engine();
    engine.log().setEchoToStderr(false);
    engine.loadSceneNow(0);
    for (int frame = 0; frame < kMaxFrames && !engine.platform().quitRequested(); ++frame) {
        if (session.script()->beforeFrame(engine, kFrameSeconds) != app::ScriptRunner::Status::Running) {
            break;
        }
        engine.runFrame(kFrameSeconds);
    }
    engine.prefs().flush();
    if (engine.prefs().hasUnsavedChanges()) {
        return std::nullopt;  // a save that failed keeps the old file, as it should
    }
    engine::Log quiet;
    quiet.setEchoToStderr(false);
    const engine::PreferenceMap onDisk = engine::PreferencesFile(*options.prefsPath).load(quiet);
    if (onDisk != engine.prefs().values()) {
        return std::string(
            "script play: the stored file does not read back as the values the game ended with");
    }
    return std::nullopt;
}

}  // namespace

Problem scriptPlay(std::string_view input) {
    const Input parsed = split(input);
    const std::string folder = freshFolder();
    engine::Log log;
    log.setEchoToStderr(false);
    if (!parsed.store.empty() && !engine::PreferencesFile(folder + "/prefs.txt").save(parsed.store, log)) {
        return std::string("script play: the store could not be written");
    }
    std::ofstream(folder + "/session.script", std::ios::binary) << parsed.script;
    Problem problem;
    try {
        problem = playSession(folder);
    } catch (const engine::SceneError&) {
        // Bad data, reported as the game reports it.
    } catch (const std::exception& e) {
        problem = std::string("script play: uncaught ") + typeid(e).name() + ": " + e.what();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return problem;
}

}  // namespace fuzz
