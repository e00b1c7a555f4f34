#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Constants.h"
#include "game/core/CoreComponents.h"
#include "game/core/Countdown.h"
#include "game/core/EventManager.h"
#include "game/hud/AdsHarness.h"
#include "game/hud/HudComponents.h"
#include "game/hud/SignalJournal.h"
#include "support/EngineFixture.h"

namespace hud_test {

// The level scene's HUD from fixtures/level_hud.json (build index 2; 0 and 1 stand in for the start-up
// scene, which holds the ad manager once startAds is called, and the menu), with a journal of the signals the
// HUD and its buttons raise.
class HudFixture : public testing_support::EngineFixture {
  protected:
    static constexpr int kLevelScene = 2;

    HudFixture() {
        configure();
        journal.listen(game::EventManager::GamePauseEvent, "GamePauseEvent");
        journal.listen(game::EventManager::ClickSoundEvent, "ClickSoundEvent");
        journal.listen(game::EventManager::ObjectiveDialogeEvent, "ObjectiveDialogeEvent");
        journal.listen(game::EventManager::RateUSEvent, "RateUSEvent");
        journal.listen(game::EventManager::ResetVehicleEvent, "ResetVehicleEvent");
        journal.listen(game::EventManager::GameCrashedEvent, "GameCrashedEvent");
    }

    // A fresh engine over a fresh store: the class-wide ad manager and state of the last one are gone.
    void restart() {
        engine.reset();
        ads.reset();
        game::Constants::Reset();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::Preferences>(log), &log);
        configure();
    }

    void configure() {
        game::registerCoreComponents(engine->registry());
        game::registerHudComponents(engine->registry());
        auto empty = [](engine::Scene&) {};
        auto startUp = [this](engine::Scene& s) {
            if (ads) {
                AdsHarness::addManager(s);
            }
        };
        engine->setBuildList(
            {{"start-up", startUp}, {"menu", empty}, {"level", [this](engine::Scene& s) { build(s); }}});
    }
    ~HudFixture() override {
        engine.reset();
        game::Constants::Reset();
        game::Countdown::minutes = 0;
        game::Countdown::seconds = 0.0f;
    }

    // Runs the start-up scene with an ad manager over a sandbox (rewarded videos filling or not); the
    // manager stays for the scenes loaded after it.
    void startAds(bool rewardedFills) {
        ads = std::make_unique<AdsHarness>(*engine, rewardedFills);
        engine->loadSceneNow(0);
        seconds(0.5f);
        ads->clear();
    }
    // Loads the level scene and runs its first frame (every component started); the objective dialog
    // that freezes the start is still up.
    void loadLevelShowingObjective() {
        engine->loadSceneNow(kLevelScene);
        frames(1);
    }
    // Loads the level scene and closes the objective dialog as the player does: the level is in play.
    void loadLevel() {
        loadLevelShowingObjective();
        if (engine::SceneObject* ok = engine->find("Canvas/ObjectiveDialoge/OkButton");
            ok && ok->activeInHierarchy()) {
            engine->ui().tap(*ok);
            frames(1);
        }
        journal.clear();
        log.clearLines();
    }
    // Extra objects for a test, created before or after the file's objects.
    std::function<void(engine::Scene&)> before, after;

    engine::SceneObject& obj(const std::string& path) {
        engine::SceneObject* o = engine->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return obj(path).activeInHierarchy(); }
    const std::string& text(const std::string& path) { return obj(path).getComponent<engine::Text>()->text; }
    float barFill() { return obj("Canvas/ParkingBar/Fill").getComponent<engine::Image>()->fillAmount; }
    engine::Button& button(const std::string& path) { return *obj(path).getComponent<engine::Button>(); }
    bool canTap(const std::string& path) { return engine->ui().canTap(button(path)); }
    // Taps as a player would: the button must be tappable.
    void tap(const std::string& path) {
        ASSERT_TRUE(canTap(path)) << path << " cannot be tapped";
        engine->ui().tap(obj(path));
    }
    float timeScale() const { return engine->time().timeScale; }
    // "Play music", "Stop Effects", "OneShot click": what the audio system heard since the last call.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        for (const auto& e : engine->audio().events()) {
            const std::string source = e.source.substr(e.source.rfind('/') + 1);
            switch (e.kind) {
                case engine::AudioEvent::Kind::Play:
                    out.push_back("Play " + source);
                    break;
                case engine::AudioEvent::Kind::Stop:
                    out.push_back("Stop " + source);
                    break;
                case engine::AudioEvent::Kind::PlayOneShot:
                    out.push_back("OneShot " + e.clip);
                    break;
            }
        }
        engine->audio().clearEvents();
        return out;
    }

    SignalJournal journal;
    std::unique_ptr<AdsHarness> ads;  // outlives the engine: reset after it

  private:
    void build(engine::Scene& s) {
        if (before) {
            before(s);
        }
        engine::SceneLoader(engine->registry())
            .loadFile(CURBSIDE_SOURCE_DIR "/tests/game/hud/fixtures/level_hud.json", s);
        if (after) {
            after(s);
        }
    }
};

}  // namespace hud_test
