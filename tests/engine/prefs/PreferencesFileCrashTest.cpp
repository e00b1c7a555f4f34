// Every point at which a save can stop or fail, found by counting the calls one save makes to the file
// system: whatever happens, a restart reads either the values before the save or those it wrote.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FaultInjectingFileIo.h"
#include "MemoryFileIo.h"
#include "PreferenceValuePrinter.h"
#include "engine/Log.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/prefs/detail/PreferencesFormat.h"

namespace curbside_test {
namespace {

using engine::PreferenceMap;
using engine::PreferenceValue;

const std::string kPath = "/home/player/.local/share/Curbside/Curbside/preferences.txt";

// The two maps differ in each way a save can change a store: cash and levelno get new values,
// tiltsensitivity goes and LevelLock3 comes. A file mixing both states would equal neither map.
const PreferenceMap kOldValues{{"cash", PreferenceValue::ofInt(500)},
                               {"levelno", PreferenceValue::ofInt(3)},
                               {"tiltsensitivity", PreferenceValue::ofFloat(0.5f)}};
const PreferenceMap kNewValues{{"LevelLock3", PreferenceValue::ofInt(1)},
                               {"cash", PreferenceValue::ofInt(2500)},
                               {"levelno", PreferenceValue::ofInt(4)}};

// Cutting 5 bytes takes the final newline and the last four of the end line's eight checksum
// digits. The entry lines stay whole, so this text is still expected to read as kOldValues.
std::string damagedOldFile() {
    std::string text = engine::PreferencesFormat::write(kOldValues);
    return text.substr(0, text.size() - 5);
}

// What is on disk before the save and the values it reads as.
struct DiskBefore {
    const char* name;
    std::function<void(MemoryFileIo&)> prepare;
    PreferenceMap values;
    std::optional<std::string> damagedBytes;
};

// Built during static initialization from kPath and kOldValues, so both must stay defined above it
// in this file.
const std::vector<DiskBefore> kDisks{
    {"ValidFile",
     [](MemoryFileIo& disk) { disk.putFile(kPath, engine::PreferencesFormat::write(kOldValues)); },
     kOldValues, std::nullopt},
    {"NoFileNorFolder", [](MemoryFileIo& disk) { disk.putFolder("/home/player"); }, {}, std::nullopt},
    {"DamagedFile", [](MemoryFileIo& disk) { disk.putFile(kPath, damagedOldFile()); }, kOldValues,
     damagedOldFile()},
};

// A store loaded from a prepared disk, with the call counter at 0.
struct Session {
    // The load comes first because it is what finds the damage in a file. It goes through io as
    // well, so the reset must follow it for call 0 to be the first call of the save.
    explicit Session(const DiskBefore& before) {
        log.setEchoToStderr(false);
        log.setKeepLines(true);
        before.prepare(disk);
        file.load(log);
        io.reset();
    }

    MemoryFileIo disk;
    FaultInjectingFileIo io{disk};
    engine::Log log;
    engine::PreferencesFile file{kPath, io};
};

// Reads through a new store straight from the disk, so neither the session's state in memory nor a
// fault still set in its io can affect the result.
PreferenceMap loadAfterRestart(MemoryFileIo& disk) {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::PreferencesFile file(kPath, disk);
    return file.load(log);
}

// A dry run without faults: equal disks give equal call sequences, so an index into this list
// names the same call in the later runs.
std::vector<std::string> callsOfOneSave(const DiskBefore& before) {
    Session session(before);
    EXPECT_TRUE(session.file.save(kNewValues, session.log));
    return session.io.callNames();
}

// Both places count because the crash may come before or after the damaged file is replaced. A
// missing file gives nullopt, which equals no string.
bool holdsDamagedBytes(const MemoryFileIo& disk, const std::string& bytes) {
    return disk.fileContent(kPath) == bytes || disk.fileContent(kPath + ".damaged") == bytes;
}

class InterruptedSave : public testing::TestWithParam<DiskBefore> {};

TEST_P(InterruptedSave, stoppedAtAnyCallThenCrashedReadsOldOrNewValues) {
    const std::vector<std::string> calls = callsOfOneSave(GetParam());
    const int total = static_cast<int>(calls.size());
    // The last round, cut == total, lets every call through and is the one case where the save
    // must return true. With 6 calls the cuts run from 0 to 6, and index 6 has no name in `calls`.
    for (int cut = 0; cut <= total; ++cut) {
        for (auto crash : {MemoryFileIo::Crash::ProcessKilled, MemoryFileIo::Crash::PowerLost}) {
            SCOPED_TRACE(testing::Message()
                         << "cut at call " << cut << " ("
                         << (cut < total ? calls[static_cast<std::size_t>(cut)] : "none") << "), "
                         << (crash == MemoryFileIo::Crash::PowerLost ? "power lost" : "process killed"));
            Session session(GetParam());
            session.io.cutAtCall(cut);
            bool saved = session.file.save(kNewValues, session.log);
            session.disk.crash(crash);

            EXPECT_EQ(saved, cut == total);
            if (GetParam().damagedBytes) {
                EXPECT_TRUE(holdsDamagedBytes(session.disk, *GetParam().damagedBytes));
            }
            PreferenceMap loaded = loadAfterRestart(session.disk);
            // A save that returned false may still have put the new values in place, for example
            // when the cut comes after the rename, so both states are accepted. Once it has
            // returned true, only the new values will do, even after a power loss.
            EXPECT_TRUE(loaded == GetParam().values || loaded == kNewValues)
                << testing::PrintToString(loaded);
            if (saved) {
                EXPECT_EQ(loaded, kNewValues);
            }
        }
    }
}

TEST_P(InterruptedSave, anyOneFailingCallFailsTheSaveAndTheNextSaveWritesEverything) {
    const std::vector<std::string> calls = callsOfOneSave(GetParam());
    // Searched for as one unbroken run, since a save may make other calls around it, such as those
    // for missing folders or the damaged copy.
    const std::vector<std::string> fullReplace{"createFile", "write",  "syncFile",
                                               "close",      "rename", "syncDirectory"};
    for (std::size_t fail = 0; fail < calls.size(); ++fail) {
        SCOPED_TRACE(testing::Message() << "call " << fail << " (" << calls[fail] << ") fails");
        Session session(GetParam());
        session.io.failCall(static_cast<int>(fail));

        EXPECT_FALSE(session.file.save(kNewValues, session.log));
        // Calling back() on an empty vector is undefined, so this check has to stop the test. The
        // last line is the one examined because loading the damaged file has already logged a
        // line.
        ASSERT_FALSE(session.log.lines().empty());
        EXPECT_NE(session.log.lines().back().find("error: cannot"), std::string::npos);
        EXPECT_NE(session.log.lines().back().find(kPath), std::string::npos);
        for (const std::string& path : session.disk.filePaths()) {
            EXPECT_FALSE(path.ends_with(".tmp")) << path << " left behind";
        }
        PreferenceMap visible = loadAfterRestart(session.disk);
        EXPECT_TRUE(visible == GetParam().values || visible == kNewValues) << testing::PrintToString(visible);

        session.io.reset();
        EXPECT_TRUE(session.file.save(kNewValues, session.log));
        const std::vector<std::string>& again = session.io.callNames();
        // When only syncDirectory failed, the new values are already visible but not yet durable.
        // The next save must therefore repeat the whole sequence instead of stopping because the
        // values look unchanged; the power loss below checks that.
        EXPECT_NE(std::search(again.begin(), again.end(), fullReplace.begin(), fullReplace.end()),
                  again.end())
            << "the next save did not write the file from the start";
        session.disk.crash(MemoryFileIo::Crash::PowerLost);
        EXPECT_EQ(loadAfterRestart(session.disk), kNewValues);
        if (GetParam().damagedBytes) {
            EXPECT_EQ(session.disk.fileContent(kPath + ".damaged"), GetParam().damagedBytes);
        }
    }
}

// gtest allows only letters, digits and underscores in these names and wants them unique, so the
// names in kDisks must keep to that.
INSTANTIATE_TEST_SUITE_P(Disks, InterruptedSave, testing::ValuesIn(kDisks),
                         [](const testing::TestParamInfo<DiskBefore>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace curbside_test
