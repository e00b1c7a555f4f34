// The menu's settings card as the shipped scene lays it out: every row, control and the title stand clear
// of each other and of the banner strip at the top of the screen, and the drawn card matches its reference.

#include <gtest/gtest.h>

#ifdef CURBSIDE_HAVE_SDL

#include <memory>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/Scripts.h"
#include "e2e/ShippedScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/backends/sdl_gl/GlTestSupport.h"
#include "engine/image/ImageFile.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/ui/AdScreenLayout.h"
#include "game/GameComponents.h"

namespace {

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The shipped menu scene, live, with its settings panel opened by its own button.
class SettingsCardTest : public ::testing::Test {
  protected:
    void openSettings(glm::vec2 screen) {
        log.setEchoToStderr(false);
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::Preferences>(log), &log);
        engine->input().setScreenSize(screen);
        game::registerAllComponents(engine->registry());
        const std::string file = e2e::ShippedScene::dataDir() + "/scenes/menu.json";
        engine->loadSceneNow(
            "menu",
            [this, &file](engine::Scene& s) { engine::SceneLoader(engine->registry()).loadFile(file, s); },
            1);
        engine->runFor(2.0f);  // the splash cover fades away
        engine->ui().tap(*engine->find("MenuCanvas/HeaderPanel/SettingsButton"));
        engine->runFor(0.5f);  // the panel zooms in
        card = engine->find("MenuCanvas/SettingPanel/Card");
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(engine->ui().isVisible(*card));
    }

    engine::Log log;
    std::unique_ptr<engine::Engine> engine;
    engine::SceneObject* card = nullptr;
};

TEST_F(SettingsCardTest, RowsControlsAndTitleStandClearOfEachOtherAndOfTheTopBanner) {
    const glm::vec2 screen{1280.0f, 720.0f};
    openSettings(screen);
    for (std::size_t i = 0; i < card->childCount(); ++i) {
        const engine::SceneObject& a = *card->child(i);
        for (std::size_t j = i + 1; j < card->childCount(); ++j) {
            const engine::SceneObject& b = *card->child(j);
            EXPECT_FALSE(overlap(engine->ui().screenRect(a), engine->ui().screenRect(b)))
                << a.name() << " overlaps " << b.name();
        }
    }
    const engine::ScreenRect banner = engine::AdScreenLayout::banner(screen, "top");
    EXPECT_FALSE(overlap(engine->ui().screenRect(*card->findChild("Title")), banner))
        << "the banner strip covers the title";
    // The slider draws its knob from its value: nothing else drawn on it could pass for a second one.
    const engine::SceneObject& slider = *card->findChild("TiltSlider");
    for (std::size_t i = 0; i < slider.childCount(); ++i) {
        EXPECT_FALSE(engine->ui().isVisible(*slider.child(i))) << slider.child(i)->name() << " is drawn";
    }
}

// The game in a window, as a returning player opens the settings: the banner is up at the top.
TEST(SettingsCard, UnderTheMenuBannerLooksAsItShould) {
    e2e::GameRun game;
    game.seed({{"GDPRPolicy", 1}});
    const std::string shot = game.folder() + "/settings.png";
    const e2e::RunResult r = game.playInWindow(
        e2e::Scripts::toMenu() + "tap Menu_UI_Controllers.SettingBtn(true)\nwait 0.5\nquit\n", shot);
    ASSERT_EQ(r.status, 0) << r.summary();
    engine::RgbaImage drawn;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::readPng(shot, drawn, error)) << error;
    gl_test::expectMatchesReference(drawn, "settings_card");
}

}  // namespace

#endif
