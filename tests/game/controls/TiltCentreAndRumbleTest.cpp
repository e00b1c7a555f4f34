/*
 * Checks two control components in a running engine: one takes the sideways tilt of the device as
 * the steering centre, the other turns collisions and the win event into controller rumble. Each
 * fixture loads a small scene and then runs one frame, so the component has done its start-up work
 * before a test calls it. Results are read back from the preferences, the static vehicle settings
 * and the input's pending rumble, which is cleared by taking it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/controls/HitRumble.h"
#include "game/controls/TiltCentre.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineFixture.h"
#include "vehicle/VehiclePhysicsSettings.h"

namespace game {
namespace {

class TiltCentreTest : public testing_support::EngineFixture {
  protected:
    // The vehicle settings are static and outlive the engine, so a centre set here would otherwise
    // steer the next test.
    ~TiltCentreTest() override { vehicle::VehiclePhysicsSettings::reset(); }

    TiltCentre& start() {
        TiltCentre* centre = nullptr;
        load([&](engine::Scene& s) {
            engine::SceneObject& button = s.createObject("TiltCentreButton");
            centre = &button.addComponent<TiltCentre>();
            centre->label = &button.addChild("Label").addComponent<engine::Text>();
        });
        frames(1);
        return *centre;
    }
};

TEST_F(TiltCentreTest, TheRestingTiltIsStoredAndSteersStraightAtOnce) {
    TiltCentre& centre = start();
    engine->input().setAcceleration({0.3f, -0.95f, 0.1f});
    centre.SetTiltCentre();
    // Only the x part of the acceleration counts. The fallback of 9.0 would fail the check if
    // nothing had been stored.
    EXPECT_FLOAT_EQ(engine->prefs().getFloat(keys::tiltcentre, 9.0f), 0.3f);
    EXPECT_FLOAT_EQ(vehicle::VehiclePhysicsSettings::tiltCentre, 0.3f);
    EXPECT_EQ(centre.label->text, "CENTRE SET");
}

TEST_F(TiltCentreTest, TheStoredCentreAppliesAtStartAndADamagedOneIsLevel) {
    // A stored 1.0 is still accepted, while 5.0 and NaN are replaced by 0, which is level.
    const struct {
        float stored;
        float applied;
    } cases[] = {{-0.4f, -0.4f}, {1.0f, 1.0f}, {5.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        // Stored before start(), because the component reads the preference while it starts up.
        engine->prefs().setFloat(keys::tiltcentre, c.stored);
        TiltCentre& centre = start();
        EXPECT_FLOAT_EQ(vehicle::VehiclePhysicsSettings::tiltCentre, c.applied) << c.stored;
        EXPECT_EQ(centre.label->text, "SET CENTRE");
    }
}

class HitRumbleTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        load([&](engine::Scene& s) {
            car = &s.createObject("Car");
            rumble = &car->addComponent<HitRumble>();
            for (const char* tag : {"hurdle", "wall", "road"}) {
                s.createObject(tag).setTag(tag);
            }
        });
        frames(1);
    }
    engine::SceneObject* car = nullptr;
    HitRumble* rumble = nullptr;
};

TEST_F(HitRumbleTest, HurdlesAndWallsShakeTheControllerTheRoadDoesNot) {
    rumble->onCollisionEnter(*engine->find("road"));
    EXPECT_FALSE(engine->input().takeRumble());
    rumble->onCollisionEnter(*engine->find("hurdle"));
    const auto hit = engine->input().takeRumble();
    ASSERT_TRUE(hit);
    EXPECT_GT(hit->strength, 0.0f);
    EXPECT_FALSE(engine->input().takeRumble()) << "taken once";
    rumble->onCollisionEnter(*engine->find("wall"));
    EXPECT_TRUE(engine->input().takeRumble());
}

TEST_F(HitRumbleTest, TheWinShakesLongerThanAHit) {
    rumble->onCollisionEnter(*engine->find("hurdle"));
    const auto hit = engine->input().takeRumble();
    // The rumble of the hit has already been taken, so the next take can only return the one for
    // the win.
    EventManager::GameCompleteEvent.Raise();
    const auto win = engine->input().takeRumble();
    ASSERT_TRUE(hit && win);
    EXPECT_GT(win->seconds, hit->seconds);
}

}  // namespace
}  // namespace game
