// Damaged files: every truncation and single-byte change of a reference file, and foreign content, read
// without a crash as every entry whose line is intact, with one message naming the file and each damaged
// line.

#include <algorithm>
#include <cfloat>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MemoryFileIo.h"
#include "PreferenceValuePrinter.h"
#include "engine/Log.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/prefs/detail/PreferencesFormat.h"

namespace curbside_test {
namespace {

using engine::PreferenceMap;
using engine::PreferenceValue;

const std::string kPath = "/data/preferences.txt";

const PreferenceMap kReference{
    {"", PreferenceValue::ofInt(7)},
    {"GDPRPolicy", PreferenceValue::ofInt(-1)},
    {"LevelLock14", PreferenceValue::ofInt(1)},
    {"cash", PreferenceValue::ofInt(2147483647)},
    {"key with \"quotes\" and \\", PreferenceValue::ofFloat(-0.0f)},
    {"line\nbreak", PreferenceValue::ofFloat(FLT_TRUE_MIN)},
    {"tiltsensitivity", PreferenceValue::ofFloat(0.1f)},
    {"vehicle3lock", PreferenceValue::ofInt(0)},
    {"\xc3\xbcml\xc3\xa4ut", PreferenceValue::ofFloat(FLT_MAX)},
};

struct Loaded {
    PreferenceMap values;
    std::vector<std::string> log;
};

// Each call gets its own disk and log, so a damaged copy or message from one round can't reach the
// next.
Loaded loadContent(const std::string& content) {
    MemoryFileIo disk;
    disk.putFile(kPath, content);
    engine::Log log;
    log.setEchoToStderr(false);
    log.setKeepLines(true);
    engine::PreferencesFile file(kPath, disk);
    PreferenceMap values = file.load(log);
    return {values, log.lines()};
}

// The newline that ends each line of `content`: the header first, then one per reference entry.
std::vector<std::size_t> lineEnds(const std::string& content) {
    // The end line's newline comes last, so the reference file gives 11 offsets for its 9 entries.
    std::vector<std::size_t> ends;
    for (std::size_t at = content.find('\n'); at != std::string::npos; at = content.find('\n', at + 1)) {
        ends.push_back(at);
    }
    return ends;
}

// The reference entries whose line text lies wholly before `length` (a cut file keeps them).
PreferenceMap entriesBefore(const std::string& content, std::size_t length) {
    PreferenceMap kept;
    const auto ends = lineEnds(content);
    std::size_t line = 1;
    for (const auto& entry : kReference) {
        // Equality counts as complete because only the newline is missing then. The header fills
        // bytes 0 to 21 and the first entry 23 to 39, with its newline at 40: a cut to 40 bytes
        // keeps that entry, a cut to 39 loses its last checksum digit.
        if (ends[line++] <= length) {
            kept.insert(entry);
        }
    }
    return kept;
}

// The reference entries left when the byte at `offset` changes: all but the entry of that line, and the
// next one too when the changed byte is the newline between them.
PreferenceMap entriesWithout(const std::string& content, std::size_t offset) {
    const auto ends = lineEnds(content);
    // The first newline at or after the offset ends the line that holds it, so its index is the
    // line's index. Offset 22, the header's newline, gives 0, and offset 23 gives 1, the first
    // entry.
    const auto line =
        static_cast<std::size_t>(std::lower_bound(ends.begin(), ends.end(), offset) - ends.begin());
    const bool newline = line < ends.size() && ends[line] == offset;
    PreferenceMap kept;
    std::size_t entryLine = 1;
    for (const auto& entry : kReference) {
        // No entry has number 0, so a change inside the header loses nothing. A change at offset
        // 40 joins the first two entries into one line and loses both.
        if (entryLine != line && !(newline && entryLine == line + 1)) {
            kept.insert(entry);
        }
        ++entryLine;
    }
    return kept;
}

std::string placeOf(const std::string& content, std::size_t offset) {
    auto lines = std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    return kPath + ":" + std::to_string(lines + 1) + ": damaged preferences file";
}

void expectDamageReported(const Loaded& loaded, const std::string& place) {
    ASSERT_EQ(loaded.log.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix check; the rest
    // of the message is left open.
    EXPECT_EQ(loaded.log[0].rfind("error: " + place, 0), 0u) << loaded.log[0] << "\nexpected " << place;
}

TEST(DamagedPreferencesFile, everyTruncationReadsTheCompleteLinesBeforeTheCut) {
    const std::string content = engine::PreferencesFormat::write(kReference);
    // The longest cut lacks just the final newline. It keeps all values but must still be
    // reported, unlike the whole file read after the loop.
    for (std::size_t length = 0; length < content.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut to " << length << " of " << content.size() << " bytes");
        Loaded loaded = loadContent(content.substr(0, length));
        EXPECT_EQ(loaded.values, entriesBefore(content, length));
        expectDamageReported(loaded, placeOf(content, length));
    }
    Loaded whole = loadContent(content);
    EXPECT_EQ(whole.values, kReference);
    EXPECT_TRUE(whole.log.empty());
}

TEST(DamagedPreferencesFile, everyChangedByteIsDetectedAndEveryOtherLineIsRead) {
    const std::string content = engine::PreferencesFormat::write(kReference);
    std::mt19937 random(20240611);
    // The range starts at 1 because xor with 0 would leave the file intact. The fixed seed makes a
    // failing round repeatable.
    std::uniform_int_distribution<int> anyMask(1, 255);
    for (std::size_t offset = 0; offset < content.size(); ++offset) {
        // 0x20 switches the case of a letter: a checksum digit 'a' becomes 'A', the same number to
        // a lenient hex parser, so the reader has to reject it for this test to pass.
        for (int mask : {0x01, 0x20, 0x80, 0xFF, anyMask(random), anyMask(random)}) {
            SCOPED_TRACE(testing::Message() << "byte " << offset << " xor " << mask);
            std::string changed = content;
            changed[offset] = static_cast<char>(changed[offset] ^ mask);
            Loaded loaded = loadContent(changed);
            // Both expectations use the unchanged content, since the change itself can remove a
            // newline or create one and so shift the lines.
            EXPECT_EQ(loaded.values, entriesWithout(content, offset));
            expectDamageReported(loaded, placeOf(content, offset));
        }
    }
}

struct ForeignFile {
    const char* name;
    std::string content;
    const char* reason;
};

TEST(DamagedPreferencesFile, foreignOrEmptyContentReadsAsNoValuesWithTheReasonOnLineOne) {
    const std::string valid = engine::PreferencesFormat::write(kReference);
    // The binary entry passes its length, 11, because its zero bytes would otherwise end the
    // string early. With Windows line ends the '\r' counts as part of the version, and the message
    // shows it escaped.
    const std::vector<ForeignFile> files{
        {"empty", "", "empty file"},
        {"json", "{\"cash\": 500}\n", "not a preferences file"},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\n\xff",
                     11),
         "not a preferences file"},
        {"newer version", "curbside-preferences 2\nend 0 00000000\n", "unsupported version 2"},
        {"windows line ends", "curbside-preferences 1\r\n", "unsupported version 1\\r"},
        {"header only, no newline", "curbside-preferences 1", "file ends inside the first line"},
        {"one byte", "c", "not a preferences file"},
    };
    for (const ForeignFile& file : files) {
        SCOPED_TRACE(file.name);
        Loaded loaded = loadContent(file.content);
        EXPECT_TRUE(loaded.values.empty());
        expectDamageReported(loaded, kPath + ":1: damaged preferences file: " + file.reason);
    }
}

TEST(DamagedPreferencesFile, dataAfterTheEndLineKeepsEveryEntryAndIsReported) {
    const std::string valid = engine::PreferencesFormat::write(kReference);
    Loaded loaded = loadContent(valid + "int \"extra\" 1 00000000\n");
    EXPECT_EQ(loaded.values, kReference);
    expectDamageReported(loaded, placeOf(valid, valid.size()) + ": data after the end line");
}

TEST(DamagedPreferencesFile, aLostOrRepeatedLineIsCaughtByTheEndLine) {
    const std::string valid = engine::PreferencesFormat::write(kReference);
    std::size_t second = valid.find('\n') + 1;
    std::size_t third = valid.find('\n', second) + 1;
    std::string entry = valid.substr(second, third - second);
    std::string lost = valid.substr(0, second) + valid.substr(third);
    std::string repeated = valid.substr(0, third) + entry + valid.substr(third);

    Loaded withLost = loadContent(lost);
    EXPECT_EQ(withLost.values.size(), kReference.size() - 1);
    expectDamageReported(withLost, placeOf(lost, lost.size() - 1) + ": end line counts");
    Loaded withRepeat = loadContent(repeated);
    EXPECT_EQ(withRepeat.values, kReference);
    expectDamageReported(withRepeat, placeOf(repeated, third) + ": key appears twice");
}

TEST(DamagedPreferencesFile, eachDamagedLineLosesOnlyItsOwnEntryAndIsNamedInTheOneMessage) {
    std::string content = engine::PreferencesFormat::write(kReference);
    const auto ends = lineEnds(content);
    content[ends[1] + 3] ^= 0x04;  // line 3: "GDPRPolicy"
    content[ends[6] + 8] ^= 0x10;  // line 8: "tiltsensitivity"
    Loaded loaded = loadContent(content);
    PreferenceMap expected = kReference;
    expected.erase("GDPRPolicy");
    expected.erase("tiltsensitivity");
    EXPECT_EQ(loaded.values, expected);
    ASSERT_EQ(loaded.log.size(), 1u);
    EXPECT_EQ(loaded.log[0],
              "error: " + kPath +
                  ":3: damaged preferences file: checksum mismatch; line 8: checksum mismatch; using "
                  "the 7 intact values and keeping a copy as " +
                  kPath + ".damaged before the file is rewritten");
}

TEST(DamagedPreferencesFile, aFileDamagedAllOverNamesItsFirstTenLines) {
    PreferenceMap many;
    for (int i = 0; i < 30; ++i) {
        many["key" + std::to_string(100 + i)] = PreferenceValue::ofInt(i);
    }
    std::string content = engine::PreferencesFormat::write(many);
    const auto ends = lineEnds(content);
    for (std::size_t line = 1; line + 1 < ends.size(); ++line) {
        content[ends[line] - 1] ^= 0x01;  // the checksum of every entry
    }
    Loaded loaded = loadContent(content);
    EXPECT_TRUE(loaded.values.empty());
    ASSERT_EQ(loaded.log.size(), 1u);
    EXPECT_NE(
        loaded.log[0].find(":2: damaged preferences file: checksum mismatch; line 3: checksum mismatch; "),
        std::string::npos)
        << loaded.log[0];
    EXPECT_NE(
        loaded.log[0].find("; line 11: checksum mismatch; and 20 more damaged lines; using the 0 intact"),
        std::string::npos)
        << loaded.log[0];
}

// The file as the first released version wrote it: a later reader still takes every value from it.
TEST(DamagedPreferencesFile, aFileOfTheFirstReleaseReadsWithEveryValue) {
    // The checksums are literals, so a change to the checksum or the number format fails here even
    // if writer and reader still agree with each other.
    const std::string first =
        "curbside-preferences 1\n"
        "int \"GDPRPolicy\" 1 fc0c82cf\n"
        "int \"LevelLock1\" 1 3d0822b5\n"
        "int \"cash\" 8150 ec60e891\n"
        "int \"levelno\" 2 2a20ad8a\n"
        "float \"tiltsensitivity\" 0.35 bc92bcdd\n"
        "end 5 f0fb998d\n";
    Loaded loaded = loadContent(first);
    EXPECT_EQ(loaded.values, (PreferenceMap{{"GDPRPolicy", PreferenceValue::ofInt(1)},
                                            {"LevelLock1", PreferenceValue::ofInt(1)},
                                            {"cash", PreferenceValue::ofInt(8150)},
                                            {"levelno", PreferenceValue::ofInt(2)},
                                            {"tiltsensitivity", PreferenceValue::ofFloat(0.35f)}}));
    // gtest evaluates the streamed text only on failure, when the log has a line, so log[0] is
    // never read from an empty log.
    EXPECT_TRUE(loaded.log.empty()) << loaded.log[0];
    EXPECT_EQ(engine::PreferencesFormat::write(loaded.values), first) << "the format is unchanged";
}

}  // namespace
}  // namespace curbside_test
