// A child process saves without pause and is killed with SIGKILL at random moments, many times over; after
// every kill the file on disk must be one of the states the child wrote, never a mix and never older than
// the state seen after the previous kill.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "PreferenceValuePrinter.h"
#include "TemporaryFolder.h"
#include "engine/Log.h"
#include "engine/prefs/PreferencesFile.h"

namespace curbside_test {
namespace {

using engine::PreferenceMap;
using engine::PreferenceValue;

constexpr int kKills = 200;

// The state written as number `counter`; the number of keys varies so the file grows and shrinks.
PreferenceMap stormState(int counter) {
    PreferenceMap state{{"counter", PreferenceValue::ofInt(counter)},
                        {"third", PreferenceValue::ofFloat(static_cast<float>(counter) / 3.0f)}};
    for (int k = 0; k < counter % 23; ++k) {
        state.emplace("key " + std::to_string(k), PreferenceValue::ofInt(counter * 31 + k));
    }
    return state;
}

void applyState(engine::Preferences& prefs, const PreferenceMap& state) {
    PreferenceMap old = prefs.values();
    for (const auto& entry : old) {
        if (state.count(entry.first) == 0) {
            prefs.deleteKey(entry.first);
        }
    }
    for (const auto& [key, value] : state) {
        value.kind == PreferenceValue::Kind::Int ? prefs.setInt(key, value.intValue)
                                                 : prefs.setFloat(key, value.floatValue);
    }
}

// Runs in the child: one frame after another, each writing the next state, until killed. Says "started"
// through the pipe once the store is loaded, just before the first save.
[[noreturn]] void saveForever(const std::string& path, int startedPipe) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(path));
    int counter = prefs.getInt("counter");
    if (::write(startedPipe, "s", 1) != 1) {
        ::_exit(4);
    }
    while (true) {
        applyState(prefs, stormState(++counter));
        prefs.flush();
        if (prefs.hasUnsavedChanges()) {
            ::_exit(3);
        }
    }
}

double secondsPerSave(const std::string& path) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::PreferencesFile file(path);
    auto start = std::chrono::steady_clock::now();
    constexpr int kSaves = 20;
    for (int i = 0; i < kSaves; ++i) {
        file.save(stormState(i), log);
    }
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kSaves;
}

TEST(PreferencesFileKill, processKilledAtRandomMomentsAlwaysLeavesOneOfTheWrittenStates) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder.path() + "/preferences.txt";
    // Kill within about two saves of the start, so kills land in every step of the first and second save.
    const auto window = std::chrono::duration<double>(2 * secondsPerSave(path));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> delay(0.0, 1.0);

    int lastCounter = 0;
    int killsMidSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveForever(path, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char started = 0;
        bool running = ::read(pipeEnds[0], &started, 1) == 1;
        ::close(pipeEnds[0]);
        std::this_thread::sleep_for(window * delay(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;

        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            killsMidSave += engine::PreferencesFile::isTemporaryOf(entry.path().string(), path) ? 1 : 0;
        }
        engine::Log log;
        log.setEchoToStderr(false);
        log.setKeepLines(true);
        engine::PreferencesFile file(path);
        PreferenceMap loaded = file.load(log);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        int counter = loaded.count("counter") != 0 ? loaded.at("counter").intValue : -1;
        ASSERT_EQ(loaded, stormState(counter));
        ASSERT_GE(counter, lastCounter);
        lastCounter = counter;
    }
    // Without kills inside the write-to-rename window this test would show nothing.
    EXPECT_GT(killsMidSave, 0);
    RecordProperty("kills_with_a_save_in_flight", killsMidSave);
    RecordProperty("states_written", lastCounter);
}

}  // namespace
}  // namespace curbside_test
