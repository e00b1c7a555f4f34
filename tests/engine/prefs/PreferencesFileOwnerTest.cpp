// One game process owns the preferences file: a second one on the same file loses nothing of the first's.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "MemoryFileIo.h"
#include "PreferenceValuePrinter.h"
#include "engine/Log.h"
#include "engine/prefs/ForwardingFileIo.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/prefs/detail/PreferencesFormat.h"

namespace curbside_test {
namespace {

using engine::PreferenceMap;
using engine::PreferenceValue;

const std::string kFolder = "/data/Curbside";
// Built from kFolder, so it must stay below it: globals in one source file are initialised in the
// order they are written.
const std::string kPath = kFolder + "/preferences.txt";
const PreferenceMap kSaved{{"cash", PreferenceValue::ofInt(7000)}, {"levelno", PreferenceValue::ofInt(5)}};

class QuietLog : public engine::Log {
  public:
    QuietLog() {
        setEchoToStderr(false);
        setKeepLines(true);
    }
};

// Notes the name of every file created.
class CreatedNames : public engine::ForwardingFileIo {
  public:
    using ForwardingFileIo::ForwardingFileIo;
    int createFile(const std::string& path, int& handle) override {
        // A set drops repeats, so a temporary name used twice would show as a smaller count.
        names.insert(path);
        return ForwardingFileIo::createFile(path, handle);
    }
    std::set<std::string> names;
};

TEST(PreferencesFileOwner, aSecondStoreOnALockedFileReadsItKeepsItsChangesInMemoryAndWritesNothing) {
    MemoryFileIo disk;
    const std::string saved = engine::PreferencesFormat::write(kSaved);
    disk.putFile(kPath, saved);
    // The lock is held before the store exists, so the store has no moment in which it could own
    // the file.
    disk.holdLockElsewhere(kPath + ".lock");
    QuietLog log;
    {
        engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(kPath, disk));
        EXPECT_EQ(prefs.values(), kSaved);
        prefs.setInt("cash", 9500);
        prefs.flush();
        // A store that may not write still counts its changes as dealt with, so later flushes have
        // nothing pending.
        EXPECT_FALSE(prefs.hasUnsavedChanges());
        EXPECT_EQ(prefs.getInt("cash"), 9500);
    }
    // Checked after the store is destroyed, so a write made during destruction would be caught as
    // well.
    EXPECT_EQ(disk.fileContent(kPath), saved);
    // This lists every file on the disk, so it also rules out temporaries and copies. The lock
    // does not appear because MemoryFileIo keeps locks outside its files.
    EXPECT_EQ(disk.filePaths(), std::vector<std::string>{kPath});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "warning: preferences file " + kPath +
                  " is in use by another game process: this one plays on values kept in memory "
                  "only and saves nothing");
}

TEST(PreferencesFileOwner, theOwnerKeepsSavingWhileASecondStoreRuns) {
    MemoryFileIo disk;
    // With the folder in place the lock can be taken before any save, so the store built first
    // becomes the owner even though the second one flushes first.
    disk.putFolder(kFolder);
    QuietLog log;
    engine::Preferences owner(log, std::make_unique<engine::PreferencesFile>(kPath, disk));
    engine::Preferences second(log, std::make_unique<engine::PreferencesFile>(kPath, disk));
    second.setInt("cash", 1);
    second.flush();
    owner.setInt("cash", 2500);
    owner.flush();
    EXPECT_EQ(disk.fileContent(kPath),
              engine::PreferencesFormat::write({{"cash", PreferenceValue::ofInt(2500)}}));
    // Both stores share this log, so a count of one also means that the owner did not get the
    // warning.
    EXPECT_EQ(
        log.count("warning: preferences file " + kPath +
                  " is in use by another game process: this one plays on values kept in memory only and "
                  "saves nothing"),
        1);
}

TEST(PreferencesFileOwner, theFirstSaveTakesTheLockWhenTheFolderDidNotExistYet) {
    MemoryFileIo disk;
    QuietLog log;
    // MemoryFileIo answers ENOENT for a lock in a missing folder, so ownership has to be taken
    // during the flush, once the folder is made. The store stays alive below to go on holding the
    // lock.
    engine::Preferences owner(log, std::make_unique<engine::PreferencesFile>(kPath, disk));
    owner.setInt("cash", 2500);
    owner.flush();
    ASSERT_TRUE(disk.fileContent(kPath).has_value());
    engine::PreferencesFile second(kPath, disk);
    second.load(log);
    EXPECT_TRUE(second.inMemoryOnly());
}

TEST(PreferencesFileOwner, temporaryFilesHaveNamesNoOtherStoreUsesInTheSameFolder) {
    MemoryFileIo disk;
    disk.putFolder(kFolder);
    CreatedNames io(disk);
    QuietLog log;
    // Each store is gone before the next is made. Two names at the end show that the second one
    // could write as well, and under a name of its own.
    for (int store = 0; store < 2; ++store) {
        engine::PreferencesFile file(kPath, io);
        file.load(log);
        ASSERT_TRUE(file.save(kSaved, log));
    }
    ASSERT_EQ(io.names.size(), 2u);
    for (const std::string& name : io.names) {
        EXPECT_TRUE(name.starts_with(kPath + ".") && name.ends_with(".tmp")) << name;
        EXPECT_TRUE(engine::PreferencesFile::isTemporaryOf(name, kPath)) << name;
    }
    // This name has the same start and end as a temporary of kPath but belongs to the damaged
    // copy, so testing only the prefix and suffix would not be enough.
    EXPECT_FALSE(engine::PreferencesFile::isTemporaryOf(kPath + ".damaged.1-2.tmp", kPath));
}

TEST(PreferencesFileOwner, leftoverTemporariesOfAnyProcessAreRemovedByTheOwnerOnly) {
    const std::vector<std::string> leftovers{kPath + ".tmp", kPath + ".4711-0badcafe.tmp",
                                             kPath + ".damaged.4711-0badcafe.tmp"};
    for (const bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "owner" : "second process");
        MemoryFileIo disk;
        disk.putFile(kPath, engine::PreferencesFormat::write(kSaved));
        // Ends in .tmp without belonging to the preferences file, so a cleanup that went by the
        // suffix alone would delete it.
        disk.putFile(kFolder + "/notes.tmp", "the player's own");
        for (const std::string& path : leftovers) {
            disk.putFile(path, "curbside-preferences 1\nint \"ca");
        }
        if (!owner) {
            disk.holdLockElsewhere(kPath + ".lock");
        }
        QuietLog log;
        engine::PreferencesFile file(kPath, disk);
        EXPECT_EQ(file.load(log), kSaved);
        for (const std::string& path : leftovers) {
            // A process without the lock must leave temporaries alone, since one of them may
            // belong to a save the owner is in the middle of.
            EXPECT_EQ(disk.fileContent(path).has_value(), !owner) << path;
        }
        EXPECT_TRUE(disk.fileContent(kFolder + "/notes.tmp").has_value());
    }
}

TEST(PreferencesFileOwner, aDamagedFileOverTheSizeLimitIsKeptWholeAsTheDamagedCopy) {
    std::string damaged = "curbside-preferences 1\n";
    // Going past twice the limit means that a load reads only part of the file, so a copy made
    // from the loaded text would come out short.
    while (damaged.size() <= 2 * engine::PreferencesFile::kMaxFileBytes) {
        damaged += "this line is not an entry of the file\n";
    }
    MemoryFileIo disk;
    disk.putFile(kPath, damaged);
    QuietLog log;
    engine::PreferencesFile file(kPath, disk);
    file.load(log);
    ASSERT_TRUE(file.save(kSaved, log));
    // The power loss drops whatever was not synced, so both the copy and the new file must have
    // durable content and durable folder entries.
    disk.crash(MemoryFileIo::Crash::PowerLost);
    EXPECT_EQ(disk.fileContent(kPath + ".damaged"), damaged);
    EXPECT_EQ(disk.fileContent(kPath), engine::PreferencesFormat::write(kSaved));
}

}  // namespace
}  // namespace curbside_test
