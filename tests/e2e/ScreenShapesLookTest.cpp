// The screens a new player meets, each as drawn in a window of three shapes (16:9, a 20:9 phone held
// sideways and the same phone upright) against its reference image: the level grid, the settings card,
// the parking coach with the bay's stop line, and a night level.
#include <gtest/gtest.h>

#ifdef CURBSIDE_HAVE_SDL

#include <ostream>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "engine/backends/sdl_gl/GlTestSupport.h"
#include "engine/image/ImageFile.h"

namespace {

using e2e::GameRun;
using e2e::Scripts;

struct Look {
    const char* name;
    int mode;            // 0: the menu only
    const char* script;  // after the menu (and the level, with a mode)
};

const Look kLooks[] = {
    {"levels", 0,
     "tap Menu_UI_Controllers.TapToPlay\nwait 0.5\nclose-ad\n"
     "tap Menu_UI_Controllers.ModePanelButtonsCall(1)\nwait 0.5\n"
     "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\nwait 0.5\nquit\n"},
    {"settings", 0, "tap Menu_UI_Controllers.SettingBtn(true)\nwait 0.6\nquit\n"},
    // Into the bay and a short stop short of its stop line.
    {"coach", 1, "hold throttle 2.2\nwait 3.2\nhold brake 0.8\nwait 0.6\nquit\n"},
    {"night", 2, "hold throttle 1\nwait 0.5\nquit\n"},
};
void PrintTo(const Look& look, std::ostream* out) {
    *out << look.name;
}

const char* const kWindows[] = {"1280x720", "2400x1080", "1080x2400"};

class ScreenShapesLook : public ::testing::TestWithParam<std::tuple<Look, const char*>> {};

TEST_P(ScreenShapesLook, LooksAsItShould) {
    const auto& [look, window] = GetParam();
    GameRun game;
    game.seed({{"GDPRPolicy", 1}, {"tutorialdone", 1}, {"LevelLock1", 1}});
    const std::string script =
        Scripts::toMenu() + (look.mode ? Scripts::toGarage(look.mode) + Scripts::toLevel(1) : std::string()) +
        look.script;
    const std::string name = std::string("shape_") + look.name + "_" + window;
    const std::string shot = game.folder() + "/" + name + ".png";
    const e2e::RunResult r = game.playInWindow(script, shot, std::string("--window ") + window);
    ASSERT_EQ(r.status, 0) << r.summary();
    engine::RgbaImage drawn;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::readPng(shot, drawn, error)) << error;
    gl_test::expectMatchesReference(drawn, name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapesLook,
                         ::testing::Combine(::testing::ValuesIn(kLooks), ::testing::ValuesIn(kWindows)),
                         [](const auto& info) {
                             std::string window = std::get<1>(info.param);
                             window[window.find('x')] = '_';
                             return std::string(std::get<0>(info.param).name) + "_" + window;
                         });

}  // namespace

#endif
