// The player's consent answer as the ad networks hear it, read from the journal of SDK calls that the game
// writes at exit (--ads-journal): told at every launch before any network starts or loads, "no consent"
// until the player agrees, and changed at once from the settings panel's privacy row.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "e2e/ShippedScene.h"

namespace {

using e2e::GameRun;
using e2e::RunResult;
using e2e::Scripts;

// Each network's consent call, as the journal writes it with and without consent.
struct ConsentCall {
    const char* network;
    const char* yes;
    const char* no;
};

const ConsentCall kConsentCalls[] = {
    {"Audience Network", "Audience Network.setDataProcessingOptions(options=, country=0, state=0)",
     "Audience Network.setDataProcessingOptions(options=LDU, country=0, state=0)"},
    {"Chartboost", "Chartboost.setPIDataUseConsent(consent=YesBehavioral)",
     "Chartboost.setPIDataUseConsent(consent=NoBehavioral)"},
    {"AppLovin", "AppLovin.setHasUserConsent(consent=true)", "AppLovin.setHasUserConsent(consent=false)"},
    {"Unity Ads", "Unity Ads.setMetaData(category=gdpr, consent=true)",
     "Unity Ads.setMetaData(category=gdpr, consent=false)"},
};

const char* const kOpenSettingsAndAgree =
    "tap Menu_UI_Controllers.SettingBtn(true)\nwait 0.5\ntap PrivacySettings.OpenConsent\nwait 0.3\n"
    "tap PrivacySettings.SetConsent(true)\nwait 0.5\n";

class Journal {
  public:
    explicit Journal(const std::string& path) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            lines_.push_back(line);
        }
    }
    bool empty() const { return lines_.empty(); }
    std::size_t size() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }

    // The first call of `network`, or size() when none.
    std::size_t firstOf(const std::string& network) const {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].starts_with(network + ".")) {
                return i;
            }
        }
        return lines_.size();
    }
    bool has(const std::string& line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }
    // Every AdMob request with its "npa" extra: the value it carries, all alike, or "mixed"/"none".
    std::string admobNpa() const {
        std::string seen;
        for (const std::string& l : lines_) {
            const auto at = l.find("npa=");
            if (l.starts_with("AdMob.load") && at != std::string::npos) {
                const std::string npa = l.substr(at + 4, 1);
                seen = seen.empty() || seen == npa ? npa : "mixed";
            }
        }
        return seen.empty() ? "none" : seen;
    }

  private:
    std::vector<std::string> lines_;
};

// Every network's first call is its consent call, with `agreed`'s answer; AdMob's requests say the same.
void expectEveryNetworkToldFirst(const Journal& journal, bool agreed) {
    ASSERT_FALSE(journal.empty());
    for (const ConsentCall& c : kConsentCalls) {
        const std::size_t first = journal.firstOf(c.network);
        ASSERT_LT(first, journal.size()) << c.network << " was never called";
        EXPECT_EQ(journal.lines()[first], agreed ? c.yes : c.no) << c.network << "'s first call";
    }
    EXPECT_EQ(journal.admobNpa(), agreed ? "0" : "1");
}

std::string journalArg(const GameRun& game, int launch) {
    return "--ads-journal '" + game.folder() + "/journal" + std::to_string(launch) + ".txt'";
}

Journal journalOf(const GameRun& game, int launch) {
    return Journal(game.folder() + "/journal" + std::to_string(launch) + ".txt");
}

TEST(ConsentSession, AFirstLaunchTellsEveryNetworkNoConsentBeforeItsFirstLoad) {
    GameRun game;
    const RunResult r = game.play("wait 1\nquit\n", journalArg(game, 1));
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("GDPRPolicy", -9), -1);
    expectEveryNetworkToldFirst(journalOf(game, 1), false);
}

TEST(ConsentSession, ADeclineIsToldToEveryNetworkAgainAtTheNextLaunchBeforeAnyLoad) {
    GameRun game;
    RunResult r = game.play(Scripts::firstLaunch(false) + "quit\n", journalArg(game, 1));
    ASSERT_EQ(r.status, 0) << r.summary();
    ASSERT_EQ(r.intPref("GDPRPolicy", -9), 0);

    r = game.play(Scripts::toMenu() + "quit\n", journalArg(game, 2));
    ASSERT_EQ(r.status, 0) << r.summary();
    const Journal relaunch = journalOf(game, 2);
    expectEveryNetworkToldFirst(relaunch, false);
    for (const ConsentCall& c : kConsentCalls) {
        EXPECT_FALSE(relaunch.has(c.yes)) << c.network << " was told the player agreed";
    }
}

TEST(ConsentSession, AgreeingLaterThroughTheSettingsRowReachesEveryNetworkAtOnceAndLasts) {
    GameRun game;
    game.seed({{"GDPRPolicy", 0}});
    RunResult r = game.play(Scripts::toMenu() + kOpenSettingsAndAgree + "quit\n", journalArg(game, 1));
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(r.intPref("GDPRPolicy", -9), 1);
    const Journal changed = journalOf(game, 1);
    // The tap's answer: the four consent calls together, the last of the session's.
    const auto& lines = changed.lines();
    const auto told = std::find(lines.rbegin(), lines.rend(), kConsentCalls[0].yes);
    ASSERT_NE(told, lines.rend()) << "Audience Network never heard the new answer";
    const std::size_t at = static_cast<std::size_t>(lines.rend() - told) - 1;
    ASSERT_LE(at + std::size(kConsentCalls), lines.size());
    for (std::size_t i = 0; i < std::size(kConsentCalls); ++i) {
        EXPECT_EQ(lines[at + i], kConsentCalls[i].yes);
    }

    r = game.play(Scripts::toMenu() + "quit\n", journalArg(game, 2));
    ASSERT_EQ(r.status, 0) << r.summary();
    expectEveryNetworkToldFirst(journalOf(game, 2), true);
}

TEST(ConsentSession, TheJournalNamesTheSecretsOnlyAsSetOrMissing) {
    GameRun game;
    RunResult r = game.play("wait 0.5\nquit\n", journalArg(game, 1));
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_TRUE(journalOf(game, 1).has("AppLovin.initializeSdk(sdkKey=missing)"));

    // A configuration that gives a key and an app signature: the journal says they are set, and never
    // shows them.
    const std::string key = std::string(43, 'k') + "-" + std::string(42, '7');
    const std::string signature = "signature-" + std::string(30, 's');
    nlohmann::json config =
        nlohmann::json::parse(std::ifstream(e2e::ShippedScene::dataDir() + "/ads-config.json"));
    config["AdsManager"]["applovinAndroidKey"] = key;
    config["AdsManager"]["chartboost_Android_App_Signature"] = signature;
    const std::string configPath = game.folder() + "/ads-config.json";
    std::ofstream(configPath) << config.dump();
    r = game.play("wait 0.5\nquit\n", journalArg(game, 2) + " --ads-config '" + configPath + "'");
    ASSERT_EQ(r.status, 0) << r.summary();
    const Journal journal = journalOf(game, 2);
    EXPECT_TRUE(journal.has("AppLovin.initializeSdk(sdkKey=set)"));
    for (const std::string& line : journal.lines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(signature), std::string::npos) << line;
    }
}

TEST(ConsentSession, AJournalThatCannotBeWrittenIsABadFlag) {
    GameRun game;
    const RunResult r = game.play("quit\n", "--ads-journal '" + game.folder() + "/no/such/folder/j.txt'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write the ads journal"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no/such/folder/j.txt"), std::string::npos) << r.err;
}

}  // namespace
