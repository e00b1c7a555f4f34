/*
 * Tests the plan text that describes disk faults, then a wrapper that applies such a plan to a
 * disk held in memory. The first test only parses; the second counts calls and inspects what
 * reached the disk.
 */
#include "engine/prefs/DiskFaultFileIo.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "MemoryFileIo.h"

namespace {

using engine::DiskFaultFileIo;

TEST(DiskFaultFileIo, plansNameTheOperationTheErrorAndTheCallsThatFail) {
    struct Case {
        const char* plan;
        bool valid;
    };
    // Calls count from 1. A range may be left open at the end, as in 3-, but may not run
    // backwards, and a trailing comma spoils the plan.
    const Case cases[] = {
        {"write=ENOSPC@1", true},
        {"sync=EIO@2-5", true},
        {"rename=EROFS@3-", true},
        {"create=EDQUOT@1,syncdir=EACCES@4-4,close=EIO@9", true},
        {"", false},
        {"write", false},
        {"write=ENOSPC", false},
        {"write=ENOMEM@1", false},
        {"read=EIO@1", false},
        {"write=EIO@0", false},
        {"write=EIO@5-2", false},
        {"write=EIO@1-x", false},
        {"write=EIO@1,", false},
        {"write@1=EIO", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DiskFaultFileIo::parse(c.plan, error).has_value(), c.valid) << c.plan;
        EXPECT_EQ(error.empty(), c.valid) << c.plan;
    }
}

TEST(DiskFaultFileIo, failsTheChosenCallsOfAnOperationAndPassesTheRest) {
    curbside_test::MemoryFileIo disk;
    disk.putFolder("/d");
    std::string error;
    auto rules = DiskFaultFileIo::parse("write=ENOSPC@2-3,rename=EIO@1", error);
    ASSERT_TRUE(rules);
    DiskFaultFileIo io(disk, *rules);
    int handle = -1;
    ASSERT_EQ(io.createFile("/d/a", handle), 0);
    EXPECT_EQ(io.write(handle, "1234"), 0);
    EXPECT_EQ(io.write(handle, "5678"), ENOSPC);
    EXPECT_EQ(io.write(handle, "ab"), ENOSPC);
    EXPECT_EQ(io.write(handle, "!"), 0);
    EXPECT_EQ(io.close(handle), 0);
    // The four writes leave 1234, then 56, then a, then the exclamation mark.
    EXPECT_EQ(disk.fileContent("/d/a"), "123456a!") << "a failing write stores half of its data";
    EXPECT_EQ(io.rename("/d/a", "/d/b"), EIO);
    EXPECT_EQ(io.rename("/d/a", "/d/b"), 0);
    // Two writes and one rename; the calls that passed are not counted.
    EXPECT_EQ(io.failures(), 3);
}

}  // namespace
