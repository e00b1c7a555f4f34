/*
 * Draws whole scenes with the GL renderer into a hidden window and compares the captured pictures,
 * mostly with reference images. The fixture ties a window, a renderer and the engine together at
 * one frame size; a test loads a sample scene, runs a frame and captures it. The minimap test
 * instead compares the renderer with a new one, so it needs no reference image.
 */
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/AdScreen.h"
#include "support/EngineFixture.h"
#include "support/SampleScenes.h"

namespace {

using engine::AdScreen;
using engine::sdl_gl::GlProfile;
using engine::sdl_gl::GlRenderer;

class GlRendererTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        window = gl_test::openWindow();
        ASSERT_TRUE(window);
        // Needs the GL context that the window has just opened.
        renderer = std::make_unique<GlRenderer>(
            *engine, GlProfile::Core33, GlRenderer::Settings{1024, engine::DesktopHost().fontFiles()});
        renderer->setFrameSize({gl_test::kWidth, gl_test::kHeight});
        engine->input().setScreenSize({gl_test::kWidth, gl_test::kHeight});
        engine->setRenderer(renderer.get());
    }
    void TearDown() override {
        // The order matters: the engine lets go of the renderer first, then the renderer is
        // destroyed while its GL context still exists, and the window goes last.
        engine->setRenderer(nullptr);
        renderer.reset();
        window.reset();
    }
    engine::RgbaImage drawFrame() {
        frames(1);
        return renderer->capture();
    }

    std::unique_ptr<engine::sdl_gl::GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlRendererTest, LevelInDayModeLooksAsItShould) {
    load([this](engine::Scene& s) { sample_scenes::buildLevel(*engine, s, false); });
    gl_test::expectMatchesReference(drawFrame(), "level_day");
}

TEST_F(GlRendererTest, LevelInNightModeLooksAsItShould) {
    load([this](engine::Scene& s) { sample_scenes::buildLevel(*engine, s, true); });
    gl_test::expectMatchesReference(drawFrame(), "level_night");
}

TEST_F(GlRendererTest, TheMinimapShowsAStillObjectWhereItStandsAfterItMoves) {
    // The minimap draws its still part once into a layer: a moved object must not stay where it was.
    load([this](engine::Scene& s) { sample_scenes::buildLevel(*engine, s, false); });
    frames(1);
    // Both pictures are drawn by calling render() directly, with no engine frame between them, so
    // the moved block is the only change to the scene.
    renderer->render(*engine);
    const engine::RgbaImage before = renderer->capture();
    engine::SceneObject* block = engine->activeScene().find("Block");
    ASSERT_NE(block, nullptr);
    block->setLocalPosition(block->localPosition() + glm::vec3(-9.0f, 0.0f, 7.0f));
    renderer->render(*engine);
    const engine::RgbaImage moved = renderer->capture();

    // This renderer has no layer from an earlier picture, so what it draws shows where the block
    // stands now.
    GlRenderer fresh(*engine, GlProfile::Core33,
                     GlRenderer::Settings{1024, engine::DesktopHost().fontFiles()});
    fresh.setFrameSize({gl_test::kWidth, gl_test::kHeight});
    fresh.render(*engine);
    // Without this, the test would also pass if the block were out of sight and the move changed
    // no pixel.
    EXPECT_NE(moved.pixels, before.pixels);
    EXPECT_EQ(moved.pixels, fresh.capture().pixels);
}

TEST_F(GlRendererTest, MenuCanvasWithButtonsTextAndSliderLooksAsItShould) {
    load([this](engine::Scene& s) { sample_scenes::buildMenu(*engine, s); });
    gl_test::expectMatchesReference(drawFrame(), "menu_canvas");
}

TEST_F(GlRendererTest, FullScreenTestAdCardAndBannerLookAsTheyShould) {
    load([this](engine::Scene& s) { sample_scenes::buildMenu(*engine, s); });
    // Both kinds are shown at once, so a single reference covers the banner and the full-screen
    // card. Their close callbacks stay empty because nothing is clicked.
    renderer->setAdScreens([] {
        return std::vector<AdScreen>{
            {AdScreen::Kind::Banner, "AdMob", "Banner", "top", {}, {0.20f, 0.47f, 0.90f, 1.0f}},
            {AdScreen::Kind::FullScreen, "Unity Ads", "Rewarded video", "", {}, {0.15f, 0.15f, 0.17f, 1.0f}}};
    });
    gl_test::expectMatchesReference(drawFrame(), "test_ad_card");
}

}  // namespace
