/*
 * Runs the real menu scene inside an engine with three build scenes and gives tests short helpers
 * to find, read and tap its objects by path. The constructor registers the components and the
 * build list, and loadMenu then brings up the scene. Whatever the menu should find at its start,
 * such as preferences or ads, has to be set before that call. Signals heard on the way are written
 * to a journal, which loadMenu empties at its end.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/core/CoreComponents.h"
#include "game/core/EventManager.h"
#include "game/core/Menu_EventManager.h"
#include "game/hud/AdsHarness.h"
#include "game/hud/HudComponents.h"
#include "game/hud/SignalJournal.h"
#include "game/menu/MenuComponents.h"
#include "game/menu/Menu_UI_Controllers.h"
#include "support/EngineFixture.h"

namespace menu_test {

// The menu scene from fixtures/menu.json at build index 1. Index 0 is the start-up scene (with an ad
// manager once startAds is called) and index 2 the level scene (`level` builds it; empty by default).
class MenuFixture : public testing_support::EngineFixture {
  protected:
    static constexpr int kMenuScene = 1;

    // The signals are static and not part of an engine, so the journal listens once here and goes
    // on hearing them after restart has replaced the engine.
    MenuFixture() {
        configure();
        journal.listen(game::Menu_EventManager::CurrentPanelStateEvent, "CurrentPanelStateEvent");
        journal.listen(game::Menu_EventManager::SetScoreEvent, "SetScoreEvent");
        journal.listen(game::EventManager::ClickSoundEvent, "ClickSoundEvent");
    }
    ~MenuFixture() override {
        // The engine goes first, while the journal and the ad harness still exist, so the scene's
        // objects can shut down against them. The selected mode is static and would otherwise leak
        // into the next test.
        engine.reset();
        game::Menu_UI_Controllers::modeSelectionState = static_cast<game::eModeState>(0);
    }

    // A fresh engine over a fresh store: the ad manager of the last one is gone.
    void restart() {
        engine.reset();
        ads.reset();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::Preferences>(log), &log);
        configure();
    }

    // Has to run again for every new engine, because the registry and the build list belong to it.
    // The builders capture the fixture and look at ads and level only when their scene is loaded,
    // so a test may set both after construction.
    void configure() {
        game::registerCoreComponents(engine->registry());
        game::registerHudComponents(engine->registry());
        game::registerMenuComponents(engine->registry());
        auto startUp = [this](engine::Scene& s) {
            if (ads) {
                hud_test::AdsHarness::addManager(s);
            }
        };
        auto menu = [this](engine::Scene& s) {
            engine::SceneLoader(engine->registry())
                .loadFile(CURBSIDE_SOURCE_DIR "/tests/game/menu/fixtures/menu.json", s);
        };
        auto levelScene = [this](engine::Scene& s) {
            if (level) {
                level(s);
            }
        };
        engine->setBuildList({{"start-up", startUp}, {"menu", menu}, {"level", levelScene}});
    }

    // Loads the menu, runs its first frame and waits out the splash cover.
    void loadMenu() {
        engine->loadSceneNow(kMenuScene);
        seconds(1.1f);
        journal.clear();
    }
    // The harness must exist before scene 0 is loaded, since the start-up builder adds the ad
    // manager only when it finds one. What the ads did during start-up is then cleared, so tests
    // see only their own requests.
    void startAds(bool rewardedFills) {
        ads = std::make_unique<hud_test::AdsHarness>(*engine, rewardedFills);
        engine->loadSceneNow(0);
        seconds(0.5f);
        ads->clear();
    }

    // The path must name an object in the current scene. The reference is good only until the next
    // scene load, so fetch it again after loadMenu.
    engine::SceneObject& obj(const std::string& path) {
        engine::SceneObject* o = engine->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool active(const std::string& path) { return obj(path).activeSelf(); }
    bool visible(const std::string& path) { return engine->ui().isVisible(obj(path)); }
    const std::string& text(const std::string& path) { return obj(path).getComponent<engine::Text>()->text; }
    engine::Animator& animator(const std::string& path) {
        return *obj(path).getComponent<engine::Animator>();
    }
    bool canTap(const std::string& path) {
        return engine->ui().canTap(*obj(path).getComponent<engine::Button>());
    }
    // Taps as a player would, then lets the panels' tweens finish.
    void tap(const std::string& path) {
        // Refuses a button that a player could not reach, for example one on a hidden panel. A
        // failed assertion leaves only this helper, and the test itself runs on.
        ASSERT_TRUE(canTap(path)) << path << " cannot be tapped";
        engine->ui().tap(obj(path));
        seconds(0.25f);
    }
    game::Menu_UI_Controllers& controllers() {
        return *obj("Managers/Controllers").getComponent<game::Menu_UI_Controllers>();
    }
    // The fallback is a value no test expects, so a key that was never stored fails a comparison
    // instead of passing as 0.
    int pref(std::string_view key, int fallback = -99) { return engine->prefs().getInt(key, fallback); }

    hud_test::SignalJournal journal;
    std::function<void(engine::Scene&)> level;
    std::unique_ptr<hud_test::AdsHarness> ads;
};

}  // namespace menu_test
