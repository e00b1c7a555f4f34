/*
 * Checks that preferences come back from disk as they were saved, and what happens when the file
 * is missing, damaged, too large, unreadable or impossible to write. Most tests plant or save a
 * file in MemoryFileIo, load it through a PreferencesFile and compare both the values and the log
 * lines. FaultInjectingFileIo sits in between where a save has to fail. The round trip runs on a
 * real folder instead, because it also looks at the permissions of created folders. Where a test
 * reloads after a save, the first store must be destroyed or the disk crashed beforehand, so that
 * its lock is free.
 */
#include "engine/prefs/PreferencesFile.h"

#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FaultInjectingFileIo.h"
#include "MemoryFileIo.h"
#include "PreferenceValuePrinter.h"
#include "TemporaryFolder.h"
#include "engine/Log.h"
#include "engine/prefs/detail/PreferencesFormat.h"

namespace curbside_test {
namespace {

using engine::PreferenceMap;
using engine::PreferenceValue;

const std::string kPath = "/data/Curbside/preferences.txt";

// Keeps its lines so that tests can check the wording and the number of messages; an empty list
// means that nothing was reported.
class QuietLog : public engine::Log {
  public:
    QuietLog() {
        setEchoToStderr(false);
        setKeepLines(true);
    }
};

// Builds floats from their bits, for values such as a NaN with a given payload that no plain
// literal expresses.
PreferenceValue floatBits(std::uint32_t bits) {
    return PreferenceValue::ofFloat(std::bit_cast<float>(bits));
}

// Values and keys that a text format easily loses: signed zeros, denormals, NaN payloads, and keys
// with quotes, line breaks or text that looks like a line of the file. Comparing this map works
// only if floats are compared by bits, since a NaN is not equal to itself. The key with a zero
// byte needs its length spelled out, 3 + 1 + 4 + 3 = 11, or it would end after "nul".
const PreferenceMap kOddValues{
    {"int min", PreferenceValue::ofInt(INT_MIN)},
    {"int max", PreferenceValue::ofInt(INT_MAX)},
    {"minus zero", PreferenceValue::ofFloat(-0.0f)},
    {"zero", PreferenceValue::ofFloat(0.0f)},
    {"smallest denormal", PreferenceValue::ofFloat(FLT_TRUE_MIN)},
    {"largest denormal", floatBits(0x007FFFFF)},
    {"smallest normal", PreferenceValue::ofFloat(FLT_MIN)},
    {"max", PreferenceValue::ofFloat(FLT_MAX)},
    {"lowest", PreferenceValue::ofFloat(-FLT_MAX)},
    {"one tenth", PreferenceValue::ofFloat(0.1f)},
    {"just above one", floatBits(0x3F800001)},
    {"infinity", PreferenceValue::ofFloat(std::numeric_limits<float>::infinity())},
    {"minus infinity", PreferenceValue::ofFloat(-std::numeric_limits<float>::infinity())},
    {"nan with payload", floatBits(0x7FC12345)},
    {"negative nan", floatBits(0xFFC00000)},
    {"", PreferenceValue::ofInt(1)},
    {" ", PreferenceValue::ofInt(2)},
    {"  spaces around  ", PreferenceValue::ofInt(3)},
    {"a=b", PreferenceValue::ofInt(4)},
    {"line\nbreak\r\n", PreferenceValue::ofInt(5)},
    {"tab\there", PreferenceValue::ofInt(6)},
    {"\"quoted\" \\ back\\slash \\x41", PreferenceValue::ofInt(7)},
    {"\xc3\xbcnic\xc3\xb8"
     "de \xf0\x9f\x9a\x97",
     PreferenceValue::ofInt(8)},
    {std::string("nul\0byte\x01\x1f\x7f", 11), PreferenceValue::ofInt(9)},
    {"\xff\xfe not utf-8", PreferenceValue::ofInt(10)},
    {"int \"x\" 1 00000000\nend 0 00000000", PreferenceValue::ofInt(11)},
    {"curbside-preferences 1", PreferenceValue::ofInt(12)},
};

std::string readWhole(const std::string& path) {
    // Binary mode keeps line breaks as stored, and a file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PreferencesFile, valuesAndOddKeysSurviveARestartBitForBitInFoldersItCreates) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder.path() + "/made/on/save/preferences.txt";
    QuietLog log;
    {
        engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(path));
        for (const auto& [key, value] : kOddValues) {
            value.kind == PreferenceValue::Kind::Int ? prefs.setInt(key, value.intValue)
                                                     : prefs.setFloat(key, value.floatValue);
        }
        prefs.flush();
        EXPECT_FALSE(prefs.hasUnsavedChanges());
    }
    engine::Preferences reloaded(log, std::make_unique<engine::PreferencesFile>(path));
    EXPECT_EQ(reloaded.values(), kOddValues);
    EXPECT_TRUE(log.lines().empty());

    std::string text = readWhole(path);
    // One line for each entry plus the first and the end line: 27 entries make 29. A line break
    // written raw inside a key would raise the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(kOddValues.size()) + 2);
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() + "/made").c_str(), &info), 0);
    // The mask drops the file type bits. Folders made by a save must be open to their owner only,
    // while the usual 0777 under a umask of 022 would give 0755.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A file as version 1 writes it; later versions must go on reading it.
const char* const kVersionOneText =
    "curbside-preferences 1\n"
    "int \"\\\"odd\\\"\\nkey\" -1 e62a8107\n"
    "int \"levelno\" 4 c34308bf\n"
    "float \"tilt sensitivity\" 0.35 56b5a4f9\n"
    "end 3 a781c80e\n";

TEST(PreferencesFile, readsAVersionOneFileAsWrittenBefore) {
    MemoryFileIo disk;
    // The text is a fixed literal, so a change made to writer and reader alike, which a round trip
    // would not notice, fails here.
    disk.putFile(kPath, kVersionOneText);
    QuietLog log;
    engine::PreferencesFile file(kPath, disk);
    PreferenceMap expected{{"levelno", PreferenceValue::ofInt(4)},
                           {"tilt sensitivity", PreferenceValue::ofFloat(0.35f)},
                           {"\"odd\"\nkey", PreferenceValue::ofInt(-1)}};
    EXPECT_EQ(file.load(log), expected);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferencesFile, missingFileReadsAsAnEmptyStoreWithoutAMessage) {
    MemoryFileIo disk;
    QuietLog log;
    engine::PreferencesFile file(kPath, disk);
    EXPECT_TRUE(file.load(log).empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferencesFile, damagedFileIsCopiedAsideBeforeTheFirstSaveReplacesIt) {
    const PreferenceMap before{{"cash", PreferenceValue::ofInt(900)}, {"levelno", PreferenceValue::ofInt(6)}};
    std::string damaged = engine::PreferencesFormat::write(before);
    damaged[damaged.find("levelno")] = 'L';  // line 3
    MemoryFileIo disk;
    disk.putFile(kPath, damaged);
    QuietLog log;
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(kPath, disk));

    EXPECT_EQ(prefs.values(), (PreferenceMap{{"cash", PreferenceValue::ofInt(900)}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "error: " + kPath +
                  ":3: damaged preferences file: checksum mismatch; using the 1 intact values and keeping a "
                  "copy as " +
                  kPath + ".damaged before the file is rewritten");

    // A change is needed for the flush to have something to save; that save must put the damaged
    // text aside before it replaces the file.
    prefs.setInt("levelno", 1);
    prefs.flush();
    EXPECT_EQ(disk.fileContent(kPath + ".damaged"), damaged);
    log.clearLines();
    // prefs is still alive and holds the lock. The crash releases it, so reread loads as the owner
    // and the log stays empty.
    disk.crash(MemoryFileIo::Crash::ProcessKilled);  // the restart reads what the save left
    engine::PreferencesFile reread(kPath, disk);
    EXPECT_EQ(reread.load(log), prefs.values());
    EXPECT_TRUE(log.lines().empty());
}

TEST(PreferencesFile, failedSaveKeepsTheValuesAndTheNextFlushWritesThemAll) {
    MemoryFileIo disk;
    disk.putFolder("/data/Curbside");
    FaultInjectingFileIo io(disk);
    QuietLog log;
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(kPath, io));
    prefs.setInt("cash", 2500);
    prefs.setFloat("tiltsensitivity", 0.75f);
    // Loading has already used up some calls, so counting restarts here. It must come before
    // failCall, because reset also clears the fault.
    io.reset();
    // Counted from the reset, call 0 creates the file, call 1 writes it and call 2 syncs it.
    io.failCall(2);  // the sync of the temporary file
    prefs.flush();
    EXPECT_TRUE(prefs.hasUnsavedChanges());

    prefs.setInt("levelno", 2);
    // The count is already past 2, so the fault does not strike again and this flush writes the
    // old and the new changes together.
    prefs.flush();
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    // Losing power shows that the successful save was fully synced, and it frees the lock for
    // reread.
    disk.crash(MemoryFileIo::Crash::PowerLost);
    engine::PreferencesFile reread(kPath, disk);
    EXPECT_EQ(reread.load(log), prefs.values());
}

TEST(PreferencesFile, saveThatKeepsFailingIsLoggedOnceNotEveryFrame) {
    MemoryFileIo disk;
    disk.putFolder("/data/Curbside");
    FaultInjectingFileIo io(disk);
    QuietLog log;
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(kPath, io));
    prefs.setInt("cash", 1);
    // A cut also covers every later call, so no reset is needed: whatever the count is by now,
    // each call from here on fails.
    io.cutAtCall(0);
    for (int frame = 0; frame < 5; ++frame) {
        prefs.flush();
    }
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    // Five failing flushes leave a single line, so a full or broken disk does not flood the log.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    // The temporary name has a part that differs from save to save, so only the text on either
    // side of it is compared.
    EXPECT_TRUE(line.starts_with("error: cannot save preferences to " + kPath + ": create " + kPath + "."));
    EXPECT_TRUE(line.ends_with(".tmp: Input/output error; the values stay in memory")) << line;
}

TEST(PreferencesFile, pathThatCannotBeReadIsNeverReplaced) {
    MemoryFileIo disk;
    // A folder at the file's own path makes readFile report something that is not a regular file.
    disk.putFolder(kPath);
    QuietLog log;
    engine::PreferencesFile file(kPath, disk);
    EXPECT_TRUE(file.load(log).empty());
    // Saving must refuse as well: a rewrite would replace something whose content was never read.
    // The refusal logs the second of the two lines counted below.
    EXPECT_FALSE(file.save({{"cash", PreferenceValue::ofInt(1)}}, log));
    EXPECT_TRUE(disk.filePaths().empty());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "error: cannot read preferences file " + kPath +
                                  ": not a regular file; starting without saved values and leaving the file "
                                  "as it is");
}

TEST(PreferencesFile, fileOverTheSizeLimitIsReadUpToTheLimitWithAClearMessage) {
    PreferenceMap many;
    // Takes 30 bytes as a rough line length. With a limit of 1048576 the loop stops at 69906
    // entries, and the assertion below confirms that the real text is over the limit.
    for (int i = 0; many.size() * 30 < 2 * engine::PreferencesFile::kMaxFileBytes; ++i) {
        many.emplace("vehicle" + std::to_string(i) + "lock", PreferenceValue::ofInt(i));
    }
    std::string text = engine::PreferencesFormat::write(many);
    ASSERT_GT(text.size(), engine::PreferencesFile::kMaxFileBytes);
    MemoryFileIo disk;
    disk.putFile(kPath, text);
    QuietLog log;
    engine::PreferencesFile file(kPath, disk);
    PreferenceMap loaded = file.load(log);

    std::string start = text.substr(0, engine::PreferencesFile::kMaxFileBytes);
    auto completeLines = std::count(start.begin(), start.end(), '\n');
    // The header is one of the complete lines, hence the minus one. The entry cut off at the limit
    // has no line break within it and is not counted.
    EXPECT_EQ(static_cast<long>(loaded.size()), completeLines - 1);
    // Entries are written in key order, so the loaded ones must be the first ones of the full map.
    EXPECT_TRUE(std::equal(loaded.begin(), loaded.end(), many.begin()));
    ASSERT_EQ(log.lines().size(), 1u);
    // The message names the first line that is incomplete, right after the complete ones.
    EXPECT_NE(log.lines()[0].find(kPath + ":" + std::to_string(completeLines + 1) + ": "), std::string::npos);
    EXPECT_NE(log.lines()[0].find("larger than 1048576 bytes"), std::string::npos);
}

TEST(PreferencesFile, temporaryFileLeftByAnInterruptedSaveIsRemovedOnLoad) {
    MemoryFileIo disk;
    // putFile also creates the folder, so the load can take the lock and clean up as the owner.
    disk.putFile(kPath + ".tmp", "curbside-preferences 1\nint \"ca");
    QuietLog log;
    engine::PreferencesFile file(kPath, disk);
    file.load(log);
    // An empty disk shows that the leftover is gone and also that loading creates no preferences
    // file.
    EXPECT_TRUE(disk.filePaths().empty());
}

}  // namespace
}  // namespace curbside_test
