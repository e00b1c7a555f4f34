// Knocks that the player feels: the flash, the shake and the thump of the impact feedback, and a cone that
// is a light body on the real physics, pushed aside by the car rather than stopping it.
#include "game/level/ImpactFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SignalRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/ui/UiComponents.h"
#include "game/core/ChosenMode.h"
#include "game/core/GraphicsChoice.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/ParkingDetectionScript.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/DrivingCourse.h"

namespace game::testing {
namespace {

class ImpactFeedbackTest : public testing_support::DrivingFixture {
  protected:
    void SetUp() override {
        engine->prefs().setInt(keys::sound, 1);
        // The mode is static and outlives the fixture, which is why TearDown puts it back to 0 for
        // the tests that follow.
        ChosenMode::stored = eModeState::Advanced;
        load([this](engine::Scene& s) {
            testing_support::addGround(s);
            car = &testing_support::addCar(s);
            car->addComponent<ParkingDetectionScript>();  // counts the hurdle hits
            feedback = &car->addComponent<ImpactFeedback>();
            flash = &s.createObject("Flash");
            // The edge image is a child of this object, so switching the parent on or off shows or
            // hides the whole flash.
            flash->setActive(false);
            edge = &s.createObject("Edge", flash).addComponent<engine::Image>();
            feedback->flash = flash;
            feedback->camera = &s.createObject("Rig").addComponent<vehicle::ChaseCamera>();
            feedback->camera->target = car;
            feedback->effects = &s.createObject("Effects").addComponent<engine::AudioSource>();
            feedback->hitSound = "hit";
            cone = &testing_support::addBox(s, "Cone", "hurdle", {0.0f, 0.0f, 12.0f}, {0.36f, 0.7f, 0.36f},
                                            false);
            cone->addComponent<engine::Rigidbody>().mass = 4.0f;
        });
        // Half a minute's worth of frames is not needed; these 30 let the car and the cone settle
        // on the ground before a test begins.
        frames(30);
    }
    void TearDown() override { ChosenMode::stored = static_cast<eModeState>(0); }
    long thumps() const {
        const auto& events = engine->audio().events();
        // The count covers the whole audio record since the start, so the expected numbers are
        // running totals and not per knock.
        return std::count_if(events.begin(), events.end(), [](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEvent::Kind::PlayOneShot && e.clip == "hit";
        });
    }
    auto& controller() { return *car->getComponent<vehicle::VehicleController>(); }

    engine::SceneObject* car = nullptr;
    engine::SceneObject* cone = nullptr;
    engine::SceneObject* flash = nullptr;
    engine::Image* edge = nullptr;
    ImpactFeedback* feedback = nullptr;
};

TEST_F(ImpactFeedbackTest, ACarRunsThroughAConeThatTipsAndSlidesAsideAndTheKnockCountsOnceByNight) {
    SignalRecorder hits(PlayerAidEvents::HurdleHitEvent);
    keys().throttle = true;
    // The car speeds up to 5 m/s, which is 18 km/h, and then rolls on without throttle. Both loops
    // have a frame limit, so a car that never gets there fails a check instead of hanging the
    // test.
    for (int i = 0; i < 600 && controller().speedMetresPerSecond < 5.0f; ++i) {
        frames(1);
    }
    keys().throttle = false;
    const float before = controller().speedMetresPerSecond;
    for (int i = 0; i < 240 && car->position().z < 16.0f; ++i) {
        frames(1);
    }
    EXPECT_GT(car->position().z, 16.0f) << "the car went on past the cone";
    EXPECT_GT(controller().speedMetresPerSecond, 0.6f * before) << "not stopped dead";
    // Rounding can push the vertical part of the up vector slightly beyond 1, where acos returns
    // NaN, hence the clamp. An upright cone gives 0 degrees and one lying on its side gives 90.
    const float tipped = glm::degrees(std::acos(std::clamp(cone->up().y, -1.0f, 1.0f)));
    // This is the distance on the ground from where the cone was placed, at x = 0 and z = 12.
    // Either a tilt above 30 degrees or a shift of more than 1 m counts as pushed aside.
    const float pushed = glm::length(glm::vec2(cone->position().x, cone->position().z - 12.0f));
    EXPECT_TRUE(tipped > 30.0f || pushed > 1.0f)
        << "tipped " << tipped << " degrees, pushed " << pushed << " m";
    EXPECT_EQ(hits.count(), 1u);
    EXPECT_EQ(thumps(), 1);
    EXPECT_GT(feedback->lastStrength(), 0.5f) << "a knock at 18 km/h is a firm one";
}

TEST_F(ImpactFeedbackTest, AKnockFlashesTheEdgeShakesTheViewAndThumpsScaledByItsSpeedAndTheRoadGivesNone) {
    engine::SceneObject& road = engine->activeScene().createObject("Road");
    road.setTag("road");
    // Collisions are reported by hand here, so the test needs no driving and can choose each
    // impact speed exactly.
    engine->reportCollisionEnter(*car, road);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(thumps(), 0);

    struct Case {
        float speed, strength;
    };
    // Strength does not simply follow speed: 4 m/s gives 0.5, a quarter of that speed still gives
    // 0.2, and three times that speed gives 1.0 rather than 1.5.
    for (const Case c : {Case{1.0f, 0.2f}, Case{4.0f, 0.5f}, Case{12.0f, 1.0f}}) {
        controller().speedMetresPerSecond = c.speed;
        car->getComponent<engine::Rigidbody>()->setKinematic(true);  // hold it where it stands
        frames(1);
        // The frame just run may have changed the speed, so it is set again. The direct onUpdate
        // call lets the feedback take in this value before the collision is reported.
        controller().speedMetresPerSecond = c.speed;
        feedback->onUpdate();
        engine->reportCollisionEnter(*car, *cone);
        EXPECT_FLOAT_EQ(feedback->lastStrength(), c.strength) << c.speed;
        EXPECT_TRUE(flash->activeSelf());
        EXPECT_FLOAT_EQ(edge->color.a, feedback->flashOpacity * c.strength);
        EXPECT_NEAR(feedback->camera->shakeMetres(), feedback->shakeMetres * c.strength, 1e-4f);
        // One second outlasts both the flash and the shake, so the next row starts with neither
        // under way.
        seconds(1.0f);
        EXPECT_FALSE(flash->activeSelf()) << "the flash is short";
        EXPECT_EQ(feedback->camera->shakeMetres(), 0.0f);
    }
    EXPECT_EQ(thumps(), 3);
    engine->prefs().setInt(keys::sound, 0);
    engine->reportCollisionEnter(*car, *cone);
    EXPECT_EQ(thumps(), 3) << "silent with sound off";
}

TEST_F(ImpactFeedbackTest, AKnockThrowsSparksFromTheBumperItMovesTowardsMoreTheHarderItIsAndNoneOnLow) {
    // This refers to the live particle list, so its contents change with each knock. The lambda
    // empties it first, which makes the returned size the number of sparks from that knock alone.
    const auto& sparks = engine->effects().particles();
    engine->effects().clear();
    auto knock = [&](float speed) {
        engine->effects().clear();
        controller().speedMetresPerSecond = speed;
        feedback->onUpdate();
        engine->reportCollisionEnter(*car, *cone);
        return sparks.size();
    };
    const std::size_t gentle = knock(1.5f);
    // An assertion that ends the test is needed here, because front() below must not be called on
    // an empty list.
    ASSERT_GT(gentle, 0u);
    const glm::vec3 towardsCone = sparks.front().position - car->position();
    // The dot product with the forward vector gives the distance along the car: more than 1 m
    // ahead of its origin for the front, and below -1 m for the rear.
    EXPECT_GT(glm::dot(towardsCone, car->forward()), 1.0f) << "at the front bumper";
    EXPECT_GT(knock(12.0f), gentle);
    // The comma operator makes the knock happen before the first spark is read; the negative speed
    // stands for reversing.
    const glm::vec3 rear = (knock(-3.0f), sparks.front().position) - car->position();
    EXPECT_LT(glm::dot(rear, car->forward()), -1.0f) << "reversing: at the back";

    GraphicsChoice::Store(*engine, true);
    EXPECT_EQ(knock(12.0f), 0u);
    EXPECT_TRUE(flash->activeSelf()) << "the rest of the feedback stays";
}

}  // namespace
}  // namespace game::testing
