/*
 * Checks a recorded run as data: encoding it to bytes and back, reading poses between its samples,
 * and keeping it in a library with one file per level and mode. Decoding either returns a run or
 * gives a reason, and the library uses such a refusal to move the file aside. The library tests
 * work on a shelf in memory, so they can plant damaged bytes and inspect the files afterwards.
 */
#include "game/ghost/GhostRun.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/prefs/FileShelf.h"
#include "game/ghost/GhostLibrary.h"

namespace game {
namespace {

// Headings run from 170 to 208 and so pass 180, and wheel values run from -10 to 9. The round trip
// must return them unchanged, without wrapping or losing the sign.
GhostRun sampleRun() {
    GhostRun run;
    run.vehicle = 3;
    for (int i = 0; i < 20; ++i) {
        const float f = static_cast<float>(i);
        run.poses.push_back({f * 0.5f, 0.1f, -f, 170.0f + f * 2.0f, f - 10.0f});
    }
    return run;
}

TEST(GhostRun, EncodedRunDecodesToTheSamePosesAndVehicle) {
    const GhostRun run = sampleRun();
    std::string error;
    const auto back = GhostRun::decode(run.encode(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->vehicle, 3);
    EXPECT_EQ(back->poses, run.poses);
}

TEST(GhostRun, DamagedBytesAreRefusedWithAReason) {
    const std::string good = sampleRun().encode();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Flips a single bit and leaves the length as it was, so the size alone cannot reveal the
    // damage.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    std::string newer = good;
    newer[4] = 2;
    std::string longer = good;
    // Inserted in the middle, so the start and the end of the data still look right.
    longer.insert(20, "xxxx");
    const Case cases[] = {
        {"empty", ""},
        {"another kind of file", "key=1\n" + good},
        {"cut short", good.substr(0, good.size() - 7)},
        {"a byte changed", flipped},
        {"a newer version", newer},
        {"bytes added", longer},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GhostRun::decode(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(GhostRun, PosesBetweenSamplesAreInterpolatedAndTheLastHoldsAfterTheEnd) {
    GhostRun run;
    // From 170 to -170 is 20 degrees the short way, so half of it gives 180. A plain average would
    // give 0, the opposite direction.
    run.poses = {{0, 0, 0, 170.0f, 0}, {6, 0, 0, -170.0f, 12.0f}};
    EXPECT_EQ(run.poseAtStep(0), run.poses[0]);
    const GhostPose half = run.poseAtStep(GhostRun::kSampleSteps / 2);
    EXPECT_FLOAT_EQ(half.x, 3.0f);
    EXPECT_FLOAT_EQ(half.wheel, 6.0f);
    EXPECT_FLOAT_EQ(half.heading, 180.0f) << "the short way round, across the wrap";
    EXPECT_EQ(run.poseAtStep(GhostRun::kSampleSteps), run.poses[1]);
    EXPECT_EQ(run.poseAtStep(1000), run.poses[1]);
    // A step before the start is held at the first pose, just as one past the end is held at the
    // last.
    EXPECT_EQ(run.poseAtStep(-5), run.poses[0]);
}

class GhostLibraryTest : public ::testing::Test {
  protected:
    GhostLibraryTest() {
        log.setEchoToStderr(false);
        log.setKeepLines(true);
    }
    engine::Log log;
    engine::MemoryShelf shelf;
    // Declared after the shelf and the log, as members are built in this order and the library is
    // given both.
    GhostLibrary library{shelf, log};
};

TEST_F(GhostLibraryTest, EachLevelAndModeHasItsOwnFile) {
    EXPECT_EQ(GhostLibrary::fileName(1, false), "Day01.ghost");
    EXPECT_EQ(GhostLibrary::fileName(12, true), "Night12.ghost");
    ASSERT_TRUE(library.save(4, true, sampleRun()));
    EXPECT_TRUE(library.load(4, true));
    // The same level in the other mode has no run, so a night ghost never appears by day.
    EXPECT_FALSE(library.load(4, false));
    EXPECT_FALSE(library.load(5, true));
}

TEST_F(GhostLibraryTest, ADamagedFileIsSetAsideWithOneMessageAndNotReadAgain) {
    std::string bytes = sampleRun().encode();
    // Only the last byte changes, and the message expected below blames the checksum.
    bytes.back() = static_cast<char>(bytes.back() ^ 1);
    shelf.write("Day02.ghost", bytes);
    // The first load reports the damage and renames the file. The second finds nothing under the
    // old name and stays silent, which is why one message is expected.
    EXPECT_FALSE(library.load(2, false));
    EXPECT_FALSE(library.load(2, false));
    int messages = 0;
    for (const std::string& line : log.lines()) {
        // The comparison adds 1 for a line that contains the message and 0 for others.
        messages += line.find("damaged ghost file (memory)/Day02.ghost: its checksum does not match") !=
                    std::string::npos;
    }
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(shelf.files().count("Day02.ghost"), 0u);
    ASSERT_EQ(shelf.files().count("Day02.ghost.damaged"), 1u);
    EXPECT_EQ(shelf.files().at("Day02.ghost.damaged"), bytes) << "the damaged bytes are kept as they were";
}

}  // namespace
}  // namespace game
