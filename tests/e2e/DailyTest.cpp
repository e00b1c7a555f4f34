// The day's generated level: from the command line the autopilot plays it and the outcome line is printed
// (the same date gives the same drive; a date that does not exist is one clear message); in the game the
// level grid's DAILY tile plays it by day and by night, keeps its record per date for thirty days, pays its
// reward once a day and leaves the level number, the locks and the shipped levels' records alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

TEST(Daily, TheAutopilotPlaysTheDaysLevelAndTheSameDateDrivesTheSame) {
    GameRun game;
    const RunResult once = game.launch("--daily 2027-03-14");
    ASSERT_EQ(once.status, 0) << once.summary();
    EXPECT_EQ(firstLine(once.out).rfind("daily 2027-03-14 (day): win, ", 0), 0u) << once.out;
    const RunResult again = game.launch("--daily 2027-03-14");
    EXPECT_EQ(firstLine(again.out), firstLine(once.out));
    EXPECT_FALSE(std::filesystem::exists(game.prefsPath())) << "the player's own store is not played on";
}

TEST(Daily, ASeedIsPlayedDirectly) {
    GameRun game;
    const RunResult r = game.launch("--daily-seed 12345");
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(firstLine(r.out).rfind("daily seed 12345 (day): ", 0), 0u) << r.out;
}

TEST(Daily, BadDatesAndSeedsAreOneClearMessage) {
    GameRun game;
    for (const char* args :
         {"--daily 2027-02-30", "--daily tomorrow", "--daily-seed -4", "--daily-seed 1x"}) {
        const RunResult r = game.launch(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.find("curbside: --daily"), 0u) << args << ": " << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
}

// GameRun::kToday is 2027-03-14: thirty days kept are 2027-02-13 to 2027-03-14.
constexpr int kToday = 20270314;
constexpr int kYesterday = 20270313;
constexpr int kOldestKept = 20270213;
constexpr int kTooOld = 20270212;
constexpr int kCash = 100;
constexpr int kCompletionReward = 2500;

std::string key(const char* prefix, int date) {
    return prefix + std::to_string(date);
}

// A returning player on level 3 with an old day's record and ghost that are kept and an older one that goes.
void seedReturningPlayer(GameRun& game, int rewardDate) {
    std::map<std::string, int> values{{"GDPRPolicy", 1},
                                      {"tutorialdone", 1},
                                      {"levelno", 3},
                                      {"LevelLock1", 1},
                                      {"LevelLock2", 1},
                                      {"cash", kCash},
                                      {key("DailyStars", kTooOld), 2},
                                      {key("DailyBest", kTooOld), 30},
                                      {key("DailyStars", kOldestKept), 1}};
    if (rewardDate != 0) {
        values["DailyRewardDate"] = rewardDate;
    }
    game.seed(values);
    std::filesystem::create_directories(game.folder() + "/ghosts");
    for (int date : {kTooOld, kOldestKept}) {
        std::ofstream(game.folder() + "/ghosts/Daily" + std::to_string(date) + "Night.ghost") << "old";
    }
}

// The outcome line of the drive: "daily 2027-03-14 (day): win, ..., reward N, cash M, ...".
std::string outcomeLine(const RunResult& r) {
    const auto at = r.out.find("daily 2027-03-14 (");
    return at == std::string::npos ? "" : r.out.substr(at, r.out.find('\n', at) - at);
}

int rewardIn(const std::string& line) {
    const auto at = line.find("reward ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + 7));
}

struct DailyCase {
    const char* name;
    int mode;        // 1 day, 2 night
    int rewardDate;  // the day last paid before the launch; 0 never
    bool pays;
};

class DailyTile : public ::testing::TestWithParam<DailyCase> {};

TEST_P(DailyTile, PlaysTheDaysLevelKeepsItsRecordAndPaysOnceADay) {
    const DailyCase& c = GetParam();
    GameRun game;
    seedReturningPlayer(game, c.rewardDate);
    const RunResult r = game.play(Scripts::toMenu() + Scripts::toGarage(c.mode) + Scripts::toDaily() +
                                  Scripts::drive() + "quit\n");
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    const std::string line = outcomeLine(r);
    const std::string mode = c.mode == 1 ? "day" : "night";
    ASSERT_EQ(line.rfind("daily 2027-03-14 (" + mode + "): win, ", 0), 0u) << r.out;

    // The day's record, one for both modes; the old days' records and ghosts pruned to thirty days.
    EXPECT_GE(r.intPref(key("DailyStars", kToday)), 1) << r.out;
    EXPECT_TRUE(r.has(key("DailyBest", kToday))) << r.out;
    EXPECT_FALSE(r.has(key("DailyStars", kTooOld)));
    EXPECT_FALSE(r.has(key("DailyBest", kTooOld)));
    EXPECT_EQ(r.intPref(key("DailyStars", kOldestKept)), 1);
    const std::string ghosts = game.folder() + "/ghosts/Daily";
    EXPECT_TRUE(std::filesystem::exists(ghosts + std::to_string(kToday) + (c.mode == 1 ? "Day" : "Night") +
                                        ".ghost"));
    EXPECT_FALSE(std::filesystem::exists(ghosts + std::to_string(kTooOld) + "Night.ghost"));
    EXPECT_TRUE(std::filesystem::exists(ghosts + std::to_string(kOldestKept) + "Night.ghost"));

    // The reward once a day; nothing of the shipped ladder changes.
    EXPECT_EQ(r.intPref("DailyRewardDate"), kToday);
    if (c.pays) {
        EXPECT_GT(rewardIn(line), 0) << line;
        EXPECT_EQ(r.intPref("cash"), kCash + kCompletionReward + rewardIn(line)) << line;
    } else {
        EXPECT_EQ(rewardIn(line), 0) << line;
        EXPECT_EQ(r.intPref("cash"), kCash) << line;
    }
    EXPECT_EQ(r.intPref("levelno"), 3);
    EXPECT_FALSE(r.has("LevelLock3"));
    for (const auto& [name, value] : r.prefs) {
        EXPECT_NE(name.rfind("Stars", 0), 0u) << name;
        EXPECT_NE(name.rfind("BestTime", 0), 0u) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DailyTile,
                         ::testing::Values(DailyCase{"FirstWinTodayByDay", 1, 0, true},
                                           DailyCase{"PaidYesterdayByNight", 2, kYesterday, true},
                                           DailyCase{"PaidTodayAlready", 1, kToday, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyTile, AReplayOfTheDaysLevelPlaysItAgainAndPaysNothingMore) {
    GameRun game;
    seedReturningPlayer(game, 0);
    const RunResult r = game.play(Scripts::toMenu() + Scripts::toGarage(1) + Scripts::toDaily() +
                                  Scripts::drive() + "tap Generic_UI_Controllers.GameRestartLevelComplete\n" +
                                  Scripts::afterReload() + Scripts::drive() + "quit\n");
    if (GameRun::lacksAutopilot(r)) {
        GTEST_SKIP() << "this build's game has no autopilot command yet";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    std::vector<int> rewards;
    for (auto at = r.out.find("daily 2027-03-14 (day): win"); at != std::string::npos;
         at = r.out.find("daily 2027-03-14 (day): win", at + 1)) {
        rewards.push_back(rewardIn(r.out.substr(at, r.out.find('\n', at) - at)));
    }
    ASSERT_EQ(rewards.size(), 2u) << r.out;
    EXPECT_GT(rewards[0], 0);
    EXPECT_EQ(rewards[1], 0);
    EXPECT_EQ(r.intPref("cash"), kCash + kCompletionReward + rewards[0]);
    EXPECT_EQ(r.intPref("levelno"), 3) << "a replay of the day's level steps no level number back";
}

}  // namespace
