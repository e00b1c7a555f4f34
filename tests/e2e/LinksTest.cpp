// Links (rate, more games, the consent dialog's privacy policy) as a player meets them: in the window the
// desktop's opener gets the URL as its one argument; headless they are only logged; anything but http(s) is
// refused, and the refusal is logged as one line whatever the URL holds.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/GameRun.h"
#include "e2e/ShippedScene.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The consent dialog is up on a first launch; its privacy policy link is tapped.
constexpr const char* kTapPrivacyPolicy = "wait 0.5\ntap AdsManager.PrivacyPolicy\nwait 0.5\nquit\n";

class Links : public ::testing::Test {
  protected:
    // The shipped data with the privacy policy link set to `url`, and a stand-in for the desktop's opener
    // that writes each argument it gets on a line of its own.
    void prepare(const std::string& url) {
        data = fs::path(game.folder()) / "data";
        fs::copy(e2e::ShippedScene::dataDir(), data, fs::copy_options::recursive);
        std::string config = readText(data / "ads-config.json");
        const std::string key = "\"PrivacyPloicyURL\": \"";
        const auto start = config.find(key) + key.size();
        config.replace(start, config.find('"', start) - start, url);
        std::ofstream(data / "ads-config.json") << config;

        bin = fs::path(game.folder()) / "bin";
        fs::create_directory(bin);
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >'" << (bin / "opened").string()
            << ".part'\nmv '" << (bin / "opened").string() << ".part' '" << (bin / "opened").string()
            << "'\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    }
    // Runs the game with the stand-in opener first on the path; `window` opens an offscreen window. With
    // --verbose, as the test reads the game's diagnostic lines from stderr.
    e2e::RunResult run(bool window) {
        std::ofstream(fs::path(game.folder()) / "links.script") << kTapPrivacyPolicy;
        const std::string out = (fs::path(game.folder()) / "run").string();
        const std::string command =
            "PATH='" + bin.string() + "':\"$PATH\" " +
            (window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " : "") +
            GameRun::binary() + (window ? "" : " --headless") + " --verbose --prefs '" + game.prefsPath() +
            "' --data '" + data.string() + "' --script '" + game.folder() + "/links.script' >'" + out +
            ".out' 2>'" + out + ".err'";
        const int raw = std::system(command.c_str());
        e2e::RunResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = readText(out + ".err");
        return r;
    }
    // What the opener was given, once it has run (it runs beside the game, so it may finish after it).
    std::string opened() const {
        for (int i = 0; i < 200 && !fs::exists(bin / "opened"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return readText(bin / "opened");
    }

    GameRun game;
    fs::path data;
    fs::path bin;
};

TEST_F(Links, TheWindowOpensAnHttpsLinkWithTheDesktopsOpenerAsOneArgumentWithoutAShell) {
    const std::string url = "https://curbside.example/privacy?a=1&b=$(touch${IFS}shell-ran)";
    prepare(url);
    const auto r = run(true);
    if (r.status == 1 && r.err.find("no window") != std::string::npos) {
        GTEST_SKIP() << "this build has no window";
    }
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_EQ(opened(), url + "\n");
    EXPECT_FALSE(fs::exists(fs::path(game.folder()) / "shell-ran"));
    EXPECT_FALSE(fs::exists("shell-ran"));
}

TEST_F(Links, HeadlessALinkIsOnlyLogged) {
    prepare("https://curbside.example/privacy-policy");
    const auto r = run(false);
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_NE(r.err.find("open url: https://curbside.example/privacy-policy\n"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(bin / "opened"));
}

TEST_F(Links, ARefusedLinkIsLoggedWithItsControlCharactersEscaped) {
    // The JSON escapes put a newline, an escape sequence and a backslash into the link.
    prepare("javascript:x\\nerror: forged line\\u001b[2J\\\\");
    const auto r = run(false);
    ASSERT_EQ(r.status, 0) << r.summary();
    EXPECT_NE(r.err.find("error: refused to open url (only http and https are opened): "
                         "javascript:x\\nerror: forged line\\x1b[2J\\\\\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("\nerror: forged line"), std::string::npos);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
    EXPECT_FALSE(fs::exists(bin / "opened"));
}

}  // namespace
