/*
 * Checks how ad configuration text becomes manager settings and a sandbox setup, and how each
 * mistake becomes one exact error message. Most tests parse short JSON strings through two
 * helpers, while others read the shipped file or temporary files on disk. The fixture-based tests
 * then start a real manager on a platform, to show that file values beat scene values and what
 * happens with and without an AppLovin key. A rule running through all of it is that key values
 * and unrecognised names are never repeated in messages, log lines or journal entries.
 */
#include "game/ads/AdsConfig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "adsdk/AdScreen.h"
#include "engine/scenefile/JsonReader.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::testing {
namespace {

// 43 letters, one dash and 42 digits make the required 86 characters and use each permitted kind
// of character once or more.
const std::string kGoodKey = std::string(43, 'Q') + "-" + std::string(42, '4');

// Passing the recorded places to the parser is what lets its messages give a line and column;
// callers that leave them out, as the shipped-file test does, parse without positions.
AdsConfig parseText(const std::string& text,
                    const std::optional<std::string>& environmentKey = std::nullopt) {
    const engine::JsonDocument document = engine::parseJsonDocument(text, "bad.json", true);
    return AdsConfig::parse(document.value, "bad.json", environmentKey, &document.places);
}

// Returns the error text, or a marker when the text was accepted, so a mistake that slips through
// appears as a readable mismatch. Only AdsConfigError is caught; another exception type fails the
// test by itself.
std::string problemOf(const std::string& text,
                      const std::optional<std::string>& environmentKey = std::nullopt) {
    try {
        parseText(text, environmentKey);
    } catch (const AdsConfigError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(AdsConfigTest, TheShippedConfigurationUsesTestUnitsAndMostRequestsFill) {
    const std::string path = std::string(CURBSIDE_SOURCE_DIR) + "/data/ads-config.json";
    // No environment key is passed, so the result depends on the file alone and not on the machine
    // running the test.
    const AdsConfig config = AdsConfig::parse(engine::readJsonFile(path), path, std::nullopt);
    EXPECT_EQ(config.managerSettings.at("TestAdsEnable"), true);
    EXPECT_EQ(config.managerSettings.at("admob_Interstitial_AndroidId"),
              "ca-app-pub-3940256099942544/1033173712");
    EXPECT_FALSE(config.managerSettings.contains("applovinAndroidKey"))
        << "the key never sits in the repository";
    for (Network n : {Network::AdMob, Network::AudienceNetwork, Network::UnityAds, Network::AppLovin,
                      Network::Chartboost}) {
        // Only interstitials are examined. A fill rate from 0.6 up to but not including 1 means
        // that most requests succeed while failures still occur in ordinary play.
        const auto& b = config.sandbox.behaviour(n, AdFormat::Interstitial);
        EXPECT_GE(b.fillRate, 0.6) << adsdk::networkName(n);
        EXPECT_LT(b.fillRate, 1.0) << adsdk::networkName(n);
        EXPECT_GT(b.duration, 0.0) << "a card ends by itself for a player who never closes it";
    }
}

// `message` is the complete expected text, so a change of wording in the parser has to be made
// here too.
struct BadFile {
    const char* name;
    const char* text;
    const char* message;
};

class BadAdsConfigTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadAdsConfigTest, IsOneMessageNamingTheFileAndTheKey) {
    EXPECT_EQ(problemOf(GetParam().text), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadAdsConfigTest,
    ::testing::Values(
        BadFile{"NotAnObject", "[]", "bad.json: /: expected an object with \"AdsManager\" and \"sandbox\""},
        BadFile{"UnknownSection", R"({"Ads": {}})",
                "bad.json: line 1, column 2: /: unknown key (AdsManager, sandbox)"},
        BadFile{"SectionNotAnObject", R"({"AdsManager": 3})",
                "bad.json: line 1, column 2: AdsManager: expected an object"},
        BadFile{"UnknownSetting", R"({"AdsManager": {"TestAds": true}})",
                "bad.json: line 1, column 17: AdsManager: unknown setting (its name is not shown)"},
        BadFile{"SwitchNotABool", R"({"AdsManager": {"TestAdsEnable": "yes"}})",
                "bad.json: line 1, column 17: AdsManager/TestAdsEnable: expected true or false"},
        BadFile{"PositionOutOfRange", R"({"AdsManager": {"Admob_BannerPosition": 7}})",
                "bad.json: line 1, column 17: AdsManager/Admob_BannerPosition: expected a whole number from "
                "0 to 6"},
        BadFile{
            "NegativeDelay", R"({"AdsManager": {"splashDeactiveTime": -1}})",
            "bad.json: line 1, column 17: AdsManager/splashDeactiveTime: expected a number of seconds, 0 or "
            "more"},
        BadFile{"IdNotAText", R"({"AdsManager": {"admob_Android_appId": 5}})",
                "bad.json: line 1, column 17: AdsManager/admob_Android_appId: expected a text"},
        BadFile{"SceneObjectsAreNotConfiguration", R"({"AdsManager": {"splashScreen": "Splash"}})",
                "bad.json: line 1, column 17: AdsManager: unknown setting (its name is not shown)"},
        BadFile{
            "FillRateAboveOne", R"({"sandbox": {"networks": {"AdMob": {"banner": {"fillRate": 1.5}}}}})",
            "bad.json: line 1, column 48: sandbox/networks/AdMob/banner/fillRate: expected a number from 0 "
            "to 1"},
        BadFile{
            "UnknownNetwork", R"({"sandbox": {"networks": {"FooAds": {}}}})",
            "bad.json: line 1, column 27: sandbox/networks: unknown network (AdMob, Audience Network, Unity "
            "Ads, AppLovin, Chartboost)"},
        BadFile{
            "UnknownFormat", R"({"sandbox": {"networks": {"AdMob": {"video": {}}}}})",
            "bad.json: line 1, column 37: sandbox/networks/AdMob: unknown ad format (banner, interstitial, "
            "rewarded)"},
        BadFile{"CardColourOutOfRange",
                R"({"sandbox": {"networks": {"AdMob": {"cardColour": [0.2, 1.5, 0.9, 1]}}}})",
                "bad.json: sandbox/networks/AdMob/cardColour/1: expected a number from 0 to 1"},
        BadFile{"CardColourNotFourNumbers", R"({"sandbox": {"networks": {"AdMob": {"cardColour": [1, 1]}}}})",
                "bad.json: line 1, column 37: sandbox/networks/AdMob/cardColour: expected [red, green, blue, "
                "alpha], each from 0 to 1"},
        BadFile{
            "UnknownBehaviourKey", R"({"sandbox": {"networks": {"AdMob": {"banner": {"fill": 1}}}}})",
            "bad.json: line 1, column 48: sandbox/networks/AdMob/banner: unknown key (fillRate, loadLatency, "
            "failure, duration)"},
        BadFile{"ChartboostFailureNotAnErrorName",
                R"({"sandbox": {"networks": {"Chartboost": {"interstitial": {"failure": "nothing"}}}}})",
                "bad.json: line 1, column 59: sandbox/networks/Chartboost/interstitial/failure: expected a "
                "Chartboost impression error name such as \"NoAdFound\""},
        BadFile{
            "PlacementFormat", R"({"sandbox": {"unityPlacements": {"video": "movie"}}})",
            "bad.json: line 1, column 34: sandbox/unityPlacements: expected a placement's format: banner, "
            "interstitial or rewarded"},
        BadFile{"NegativeSeed", R"({"sandbox": {"seed": -4}})",
                "bad.json: line 1, column 14: sandbox/seed: expected a whole number from 0 to 4294967295"},
        BadFile{
            "MalformedKeyIsNotRepeated", R"({"AdsManager": {"applovinAndroidKey": "short-secret"}})",
            "bad.json: line 1, column 17: AdsManager/applovinAndroidKey: expected 86 letters, digits or '-' "
            "(the value is not shown)"},
        BadFile{
            "SecretWrittenAsANameIsNotShown",
            "{\n  \"sandbox\": {\n    \"networks\": {\n      \"sk-live-0123456789abcdef\": {}\n    }\n  }\n}",
            "bad.json: line 4, column 7: sandbox/networks: unknown network (AdMob, Audience Network, Unity "
            "Ads, AppLovin, Chartboost)"},
        BadFile{"EscapeSequenceInANameNeverReachesTheTerminal",
                "{\"AdsManager\": {\"\\u001b[2J\\nerror: forged\": 1}}",
                "bad.json: line 1, column 17: AdsManager: unknown setting (its name is not shown)"},
        BadFile{
            "PlacementNameWithALineBreak", R"({"sandbox": {"unityPlacements": {"a\nb": 3}}})",
            "bad.json: line 1, column 34: sandbox/unityPlacements: expected a placement's format: banner, "
            "interstitial or rewarded"}),
    [](const auto& info) { return info.param.name; });

// Only Unity Ads gets a colour in the text, so the AdMob card must fall back to the default. The
// cards are read in the order they were presented.
TEST(AdsConfigColourTest, EachNetworkCardTakesItsColourFromTheFileAndTheRestKeepTheDefault) {
    const auto sandbox =
        parseText(R"({"sandbox": {"networks": {"Unity Ads": {"cardColour": [0.1, 0.2, 0.3, 1]}}}})").sandbox;
    adsdk::AdScreen screen;
    screen.setColours(sandbox.cardColours);
    screen.present("Unity Ads", "interstitial", {});
    screen.present("AdMob", "rewarded", {});
    EXPECT_EQ(screen.cards()[0].colour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(screen.cards()[1].colour, adsdk::kDefaultCardColour);
}

TEST(AdsConfigFileTest, UnreadableAndBrokenFilesAreNamed) {
    const auto dir = std::filesystem::temp_directory_path() / "curbside-ads-config-test";
    std::filesystem::create_directories(dir);
    const std::string broken = (dir / "broken.json").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. The text stops inside an object, so it cannot be parsed as JSON.
    std::ofstream(broken) << "{\"AdsManager\": {";
    for (const std::string& path : {broken, (dir / "missing.json").string()}) {
        try {
            AdsConfig::load(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const AdsConfigError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: the message must begin with the path and a colon, for the truncated file and
            // the missing one alike.
            EXPECT_EQ(std::string(e.what()).rfind(path + ":", 0), 0u) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(AdsConfigKeyTest, TheEnvironmentKeyWinsOverTheFileAndABadOneIsNotRepeated) {
    // Has a valid length but differs from the environment key, so the checks can tell which of the
    // two was used.
    const std::string fileKey = std::string(86, 'f');
    const std::string text = R"({"AdsManager": {"applovinAndroidKey": ")" + fileKey + R"("}})";
    EXPECT_EQ(parseText(text).sandbox.appLovinSdkKey, fileKey);
    EXPECT_EQ(parseText(text, kGoodKey).sandbox.appLovinSdkKey, kGoodKey);
    // The key goes to two places, the sandbox and the manager's settings, and the environment
    // value must replace the file's in both.
    EXPECT_EQ(parseText(text, kGoodKey).managerSettings.at("applovinAndroidKey"), kGoodKey);
    EXPECT_EQ(parseText("{}", std::string()).sandbox.appLovinSdkKey, "")
        << "an empty variable counts as unset";

    const std::string secret = "not-a-key-but-secret";
    const std::string message = problemOf("{}", secret);
    // The message names the environment variable instead of the file, since that is where the bad
    // value came from, and exact equality proves that the value is left out.
    EXPECT_EQ(message,
              "CURBSIDE_APPLOVIN_SDK_KEY: expected 86 letters, digits or '-' (the value is not shown)");
}

// The configuration file's values over the scene's, the key handed to the SDK and to nobody's log.
class ConfiguredManagerTest : public AdsFixture {
  protected:
    // Call this before `start`. The assignment destroys the sandbox that the fixture installed, so
    // the new one must be installed before anything asks for the platform. The valid key is passed
    // as if it came from the environment.
    void useConfiguration(const std::string& text) {
        ads =
            AdsConfig::parse(nlohmann::json::parse(text), "ads.json", kGoodKey).createPlatform(engine.get());
        adsdk::AdPlatform::install(ads.get());
    }
};

TEST_F(ConfiguredManagerTest, TheFileOverridesTheSceneAndTheKeyNeverReachesALogLine) {
    useConfiguration(
        R"({"AdsManager": {"TestAdsEnable": true, "debugLogEnable": true, "UnityAd_AndroidId": "from-file"},
                         "sandbox": {"networks": {"AppLovin": {"interstitial": {"loadLatency": 0.1}}}}})");
    // The scene deliberately holds the opposite of the file for both switches and another game id.
    // These values are set after the fixture's defaults, so the log line expected below can only
    // appear if the file's debugLogEnable is applied.
    start([](AdsManager& m) {
        m.debugLogEnable = false;
        m.TestAdsEnable = false;
        m.UnityAd_AndroidId = "from-scene";
    });
    EXPECT_TRUE(logged("Adsmanager Awaked")) << "the file's debugLogEnable counts from creation on";
    EXPECT_TRUE(manager->TestAdsEnable);
    EXPECT_EQ(manager->applovinAndroidKey, kGoodKey);
    seconds(1.5f);
    // One line checks two overrides: the game id comes from the file, and testMode is true
    // although the scene had TestAdsEnable off.
    EXPECT_EQ(journal("Unity Ads").back(), "Unity Ads.initialize(gameId=from-file, testMode=true)");
    // The journal records only whether a key was given, which lets the test see that it arrived
    // without the key being written out.
    EXPECT_EQ(journal("AppLovin")[2], "AppLovin.initializeSdk(sdkKey=set)");
    EXPECT_TRUE(ads->appLovin().hasPreloadedInterstitial()) << "the key started AppLovin";

    // Consent, showing, closing and the time afterwards exercise more of the AppLovin path, so the
    // search below covers more than start-up.
    manager->SetGDPRActivation(true);
    manager->ShowAppLovin();
    seconds(1.0f);
    ads->screen().closeCurrent();
    seconds(1.0f);
    // Without any log lines the loop below would pass without checking anything.
    ASSERT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(kGoodKey), std::string::npos) << line;
    }
    // The journal is a separate record from the log, so it is searched for the key as well.
    for (const auto& call : journal()) {
        EXPECT_EQ(call.find(kGoodKey), std::string::npos) << call;
    }
}

TEST_F(AdsFixture, WithoutAKeyAppLovinNeverStartsAndSaysSo) {
    // Cleared before `start`, because AppLovin is initialised during start-up and would otherwise
    // receive the fixture's key.
    ads->config().appLovinSdkKey.clear();
    consent(1);
    start();
    seconds(1.0f);
    // Indexes the second AppLovin call, whereas the keyed test above finds initialisation third; a
    // change in the start-up calls shifts these positions.
    EXPECT_EQ(journal("AppLovin")[1], "AppLovin.initializeSdk(sdkKey=missing)");
    // The sandbox fills every request by default, so the absent ad comes from the missing key and
    // not from the fill rate. The manager's side must also report the failure in the log.
    EXPECT_FALSE(ads->appLovin().hasPreloadedInterstitial());
    EXPECT_TRUE(logged("Applovin interstitial ad failed to load."));
}

}  // namespace
}  // namespace game::testing
