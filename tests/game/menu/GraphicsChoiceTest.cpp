// The graphics setting: stored as "graphics", put in force at once and kept across scene loads, and the
// settings card's toggle that flips it.
#include "game/core/GraphicsChoice.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Effects.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiComponents.h"
#include "game/core/PreferenceKeys.h"
#include "game/menu/GameSettings.h"

namespace game {
namespace {

bool low(engine::Engine& e) {
    return e.renderSettings().graphics == engine::GraphicsQuality::Low;
}

// Follows one engine from an empty store to a stored Low. Applying the default must not write it,
// so that a missing key stays distinguishable from a choice.
TEST(GraphicsChoice, HighUnlessLowWasStoredAndTheChoiceOutlivesSceneLoads) {
    engine::Engine engine;
    GraphicsChoice::Apply(engine);
    EXPECT_FALSE(low(engine));
    EXPECT_TRUE(engine.effects().enabled());
    EXPECT_FALSE(engine.prefs().hasKey(keys::graphics));

    engine.prefs().setInt(keys::graphics, 7);  // anything but 0 is High
    GraphicsChoice::Apply(engine);
    EXPECT_FALSE(low(engine));

    // Store does both halves at once: it writes 0 for Low and puts it in force, so no Apply
    // follows here. The effects go off together with the quality.
    GraphicsChoice::Store(engine, true);
    EXPECT_EQ(engine.prefs().getInt(keys::graphics, -1), 0);
    EXPECT_TRUE(low(engine));
    EXPECT_FALSE(engine.effects().enabled());
    // The new scene is empty and applies nothing itself, so Low can only have survived in the
    // engine.
    engine.loadSceneNow("next", [](engine::Scene&) {});
    EXPECT_TRUE(low(engine));
}

TEST(GraphicsChoice, ASceneLoadClearsTheEffectsOfTheSceneBefore) {
    engine::Engine engine;
    engine::ParticleBurst b;
    b.count = 4;
    engine.effects().burst(b);
    // Effects belong to the engine and not to a scene, so the load has to empty them or particles
    // would carry over.
    engine.loadSceneNow("next", [](engine::Scene&) {});
    EXPECT_TRUE(engine.effects().particles().empty());
}

TEST(GraphicsChoice, TheSettingsCardShowsTheChoiceAndItsToggleFlipsAndStoresIt) {
    engine::Engine engine;
    engine.prefs().setInt(keys::graphics, 0);
    GameSettings* settings = nullptr;
    engine::Text* value = nullptr;
    engine.loadSceneNow("menu", [&](engine::Scene& s) {
        value = &s.createObject("GraphicsValue").addComponent<engine::Text>();
        settings = &s.createObject("Settings").addComponent<GameSettings>();
        settings->GraphicsText = value;
    });
    // The label is filled in while the card runs, so one frame has to pass before it is read.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(value->text, "Low");
    // The toggle starts from the stored 0: the first call stores 1 and shows High, the second goes
    // back to Low. Label, store and engine must agree after each call.
    settings->SetGraphicsNext();
    EXPECT_EQ(value->text, "High");
    EXPECT_EQ(engine.prefs().getInt(keys::graphics, -1), 1);
    EXPECT_FALSE(low(engine));
    settings->SetGraphicsNext();
    EXPECT_EQ(value->text, "Low");
    EXPECT_TRUE(low(engine));
}

}  // namespace
}  // namespace game
