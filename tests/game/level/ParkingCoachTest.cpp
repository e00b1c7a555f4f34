/*
 * Puts a car carrying ParkingCoach into a small built bay and checks what the coach shows and
 * sounds. SetUp builds the scene and raises SetModeStateEvent; tests that change the layout raise
 * it again so that the coach finds the bay anew. The car isn't driven: place() sets its pose,
 * reports the trigger entries itself and runs a frame, after which the tests read texts, colours,
 * materials and gaps. Leaving the entry volume clears the coach's count, so a test can then place
 * the car afresh.
 */
#include "game/level/ParkingCoach.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineFixture.h"
#include "vehicle/VehicleController.h"

namespace game::testing {
namespace {

// Indexed by a corner's step: 0 is clear and fully transparent, 3 is the closest and red.
const glm::vec4 kStepColors[] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {1, 0.7f, 0, 1}, {1, 0, 0, 1}};

// A bay at (0, 0, 10) facing +Z with its ten parking volumes, entry volume and outline; a wall along its
// right side (inner face at x = 1.7, from z = 8 to 12) and one across its far end (inner face at
// z = 12.25). The vehicle, 1.8 m wide and 4 m long, carries the coach.
class ParkingCoachTest : public testing_support::EngineFixture {
  protected:
    static engine::Material named(const char* name) {
        engine::Material m;
        m.name = name;
        return m;
    }

    void SetUp() override {
        // Level 1 goes with the Levels/Day/Level1 branch built below. The coach is given only the
        // Levels root and has to find the bay and the walls under it.
        engine->prefs().setInt(keys::levelno, 1);
        load([this](engine::Scene& s) {
            idle = &s.addMaterial(named("idle"));
            part = &s.addMaterial(named("part"));
            full = &s.addMaterial(named("full"));
            engine::SceneObject& levels = s.createObject("Levels");
            engine::SceneObject& layout = s.createObject("Level1", &s.createObject("Day", &levels));
            bay = &s.createObject("Parking", &layout);
            bay->setPosition({0, 0, 10});
            entry = &s.createObject("BayEntry", bay);
            entry->setTag("parkingenter");
            for (int i = 0; i < 10; ++i) {
                engine::SceneObject& v = s.createObject("ParkingVolume" + std::to_string(i), bay);
                v.setTag("parking");
                volumes.push_back(&v);
            }
            engine::SceneObject& outline = s.createObject("Outline", bay);
            for (int i = 0; i < 4; ++i) {
                strips.push_back(&s.createObject("Strip", &outline).addComponent<engine::MeshRenderer>());
            }
            wall(s, layout, {1.8f, 0.5f, 10.0f}, {0.2f, 1.0f, 4.0f});
            wall(s, layout, {0.3f, 0.5f, 12.35f}, {6.0f, 1.0f, 0.2f});
            engine::SceneObject& ground = s.createObject("Ground", &layout);  // driven on: not a solid
            // In plan the ground reaches from -20 to 20 on both axes, under the whole car, so
            // counting it as a solid would put every corner gap at 0.
            ground.addComponent<engine::BoxCollider>().size = {40.0f, 0.1f, 40.0f};

            car = &s.createObject("Car");
            auto& controller = car->addComponent<vehicle::VehicleController>();
            controller.tuning.width = 1.8f;
            controller.tuning.length = 4.0f;
            coach = &car->addComponent<ParkingCoach>();
            coach->levelManager = &levels;
            coach->panel = &s.createObject("CoachPanel");
            coach->coverText = &s.createObject("Cover").addComponent<engine::Text>();
            coach->offsetText = &s.createObject("Offset").addComponent<engine::Text>();
            coach->angleText = &s.createObject("Angle").addComponent<engine::Text>();
            coach->alongText = &s.createObject("Along").addComponent<engine::Text>();
            coach->holdRing = &s.createObject("Ring").addComponent<engine::Image>();
            for (int i = 0; i < 4; ++i) {
                coach->sensors.push_back(&s.createObject("Sensor").addComponent<engine::Image>());
            }
            coach->stepColors.assign(std::begin(kStepColors), std::end(kStepColors));
            coach->beeper = &s.createObject("Beeper").addComponent<engine::AudioSource>();
            coach->beepSound = "beep";
            coach->idleMaterial = idle;
            coach->partMaterial = part;
            coach->fullMaterial = full;
        });
        frames(1);
        EventManager::SetModeStateEvent.Raise(eModeState::Beginner);
    }
    static void wall(engine::Scene& s, engine::SceneObject& layout, glm::vec3 at, glm::vec3 size) {
        engine::SceneObject& w = s.createObject("Wall", &layout);
        w.setPosition(at);
        w.addComponent<engine::BoxCollider>().size = size;
    }
    // Puts the car at (x, 0, 10 + z) turned `yaw` degrees to the right, inside the entry volume and
    // covering `count` parking volumes.
    void place(float x, float z, float yaw, int count) {
        car->setPosition({x, 0.0f, 10.0f + z});
        car->setLocalEulerAngles({0.0f, yaw, 0.0f});
        engine->reportTriggerEnter(*car, *entry);
        for (int i = 0; i < count; ++i) {
            engine->reportTriggerEnter(*car, *volumes[static_cast<std::size_t>(i)]);
        }
        frames(1);
    }
    long beeps() const {
        // The event log keeps growing over a test, so callers compare two counts to learn whether
        // a stretch of time was silent.
        const auto& events = engine->audio().events();
        return std::count_if(events.begin(), events.end(), [](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEvent::Kind::PlayOneShot && e.clip == "beep";
        });
    }
    const engine::Material* outlineLook() const { return strips[0]->material; }
    // A stop line first placed at `z` in the bay, after the coach has found the bay again.
    engine::SceneObject& load_stop_line(float z) {
        // A second call moves the existing line instead of adding another, so the position the
        // coach gave it after the first call is overwritten.
        engine::SceneObject* line = bay->findChild("StopLine");
        if (!line) {
            line = &engine->activeScene().createObject("StopLine", bay);
        }
        line->setLocalPosition({0.4f, 0.03f, z});
        EventManager::SetModeStateEvent.Raise(eModeState::Beginner);
        return *line;
    }

    const engine::Material* idle = nullptr;
    const engine::Material* part = nullptr;
    const engine::Material* full = nullptr;
    engine::SceneObject* bay = nullptr;
    engine::SceneObject* entry = nullptr;
    std::vector<engine::SceneObject*> volumes;
    std::vector<engine::MeshRenderer*> strips;
    engine::SceneObject* car = nullptr;
    ParkingCoach* coach = nullptr;
};

TEST_F(ParkingCoachTest, TheReadoutGivesTheCoveredVolumesTheOffsetAndTheAngle) {
    // covered is how many volumes the car enters, metrics picks the unit (1 metres, 2 feet) and a
    // null angle isn't checked. In the first row the car stands at z 0 and the middle is at -0.5,
    // so it must go back 0.5 m. In the third, 0.4 m along the bay and the 0.3 m offset come to
    // about 0.45 m along the car's 12° heading, which is 1.5 ft.
    struct Case {
        float x, z, yaw;
        int covered;
        int metrics;
        const char *cover, *offset, *angle, *along;
    };
    // The volumes' middle is 0.5 m behind the bay's centre: the place to stand.
    const Case cases[] = {
        {0.3f, 0.0f, 0.0f, 7, 1, "IN BAY 7/10", "0.30 m right", "straight", "back 0.5 m"},
        {-0.45f, -0.9f, -4.0f, 3, 1, "IN BAY 3/10", "0.45 m left", "4\u00b0 left", "forward 0.4 m"},
        {0.3f, -0.1f, 12.0f, 10, 2, "IN BAY 10/10", "1.0 ft right", "12\u00b0 right", "back 1.5 ft"},
        {0.02f, -0.45f, 0.2f, 0, 1, "IN BAY 0/10", "centred", "straight", "in place"},
        // Facing out of the bay: the place is ahead of the car.
        {0.0f, 0.3f, 180.0f, 0, 1, "IN BAY 0/10", "centred", nullptr, "forward 0.8 m"},
    };
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        // Pairs at x -0.5 and 0.5 in five rows from z -1.5 to 0.5, so their mean is x 0, z -0.5.
        volumes[i]->setLocalPosition({i % 2 ? 0.5f : -0.5f, 0.0f, -1.5f + 0.5f * static_cast<float>(i / 2)});
    }
    // SetUp announced the mode while the volumes still lay at the bay's origin, so the coach must
    // look again to measure from the new middle.
    EventManager::SetModeStateEvent.Raise(eModeState::Beginner);
    for (const Case& c : cases) {
        engine->prefs().setInt(keys::metrics, c.metrics);
        // Leaving the entry volume drops the previous row's count; otherwise the 7 volumes of the
        // first row would still be covered in the second, which expects 3.
        engine->reportTriggerExit(*car, *entry);
        place(c.x, c.z, c.yaw, c.covered);
        EXPECT_TRUE(coach->panel->activeSelf());
        EXPECT_EQ(coach->coverText->text, c.cover);
        EXPECT_EQ(coach->offsetText->text, c.offset);
        if (c.angle) {
            EXPECT_EQ(coach->angleText->text, c.angle);
        }
        EXPECT_EQ(coach->alongText->text, c.along);
    }
}

TEST_F(ParkingCoachTest, TheRingFillsOverTheWinsSecondsWhileEveryVolumeIsCoveredAndEmptiesOnAnExit) {
    place(0.0f, 0.0f, 0.0f, 9);
    seconds(0.5f);
    EXPECT_FALSE(coach->holdRing->object().activeSelf());
    engine->reportTriggerEnter(*car, *volumes[9]);
    seconds(1.0f);
    EXPECT_TRUE(coach->holdRing->object().activeSelf());
    // One second of the two-second hold fills half of the ring; the 0.5 s spent with nine volumes
    // didn't count.
    EXPECT_NEAR(coach->holdRing->fillAmount, 0.5f, 0.02f);
    seconds(1.5f);
    // 2.5 s are up by now, and the fill stops at 1 rather than going on to 1.25.
    EXPECT_EQ(coach->holdRing->fillAmount, 1.0f);
    engine->reportTriggerExit(*car, *volumes[3]);
    frames(1);
    EXPECT_FALSE(coach->holdRing->object().activeSelf());
    engine->reportTriggerEnter(*car, *volumes[3]);
    frames(1);
    EXPECT_LT(coach->holdRing->fillAmount, 0.05f) << "starts over";
}

TEST_F(ParkingCoachTest, TheStopLineStandsWhereThisVehiclesBumperIsInPlace) {
    // The volumes lie at the bay's origin here, so the place is z 0 and the 4 m car's bumpers come
    // to 2 and -2. The end the line was first placed at decides which: 1.5 goes to 2, -2.5 to -2.
    // The height stays as it was.
    engine::SceneObject& ahead = load_stop_line(1.5f);
    EXPECT_FLOAT_EQ(ahead.localPosition().z, 2.0f) << "the 4 m car's front, the volumes' middle at 0";
    EXPECT_FLOAT_EQ(ahead.localPosition().y, 0.03f);
    engine::SceneObject& behind = load_stop_line(-2.5f);
    EXPECT_FLOAT_EQ(behind.localPosition().z, -2.0f) << "backing in: the rear";
}

TEST_F(ParkingCoachTest, TheCornerMarksBesideTheCarTakeTheirStepsLookAndHideWhenClear) {
    std::vector<engine::MeshRenderer*> marks;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& m = engine->activeScene().createObject("Mark", car);
        marks.push_back(&m.addComponent<engine::MeshRenderer>());
        coach->cornerMarks.push_back(&m);
    }
    // Indexed by step, like the colours; the null at step 0 goes with a corner that has nothing
    // near, whose mark is hidden.
    coach->stepMaterials = {nullptr, part, part, full};
    place(0.3f, 0.0f, 0.0f, 7);  // steps 3, 3, 0, 2 (see the sensors' test)
    EXPECT_EQ(marks[0]->material, full);
    EXPECT_FALSE(marks[2]->object().activeSelf());
    EXPECT_TRUE(marks[3]->object().activeSelf());
    EXPECT_EQ(marks[3]->material, part);
    engine->reportTriggerExit(*car, *entry);
    frames(1);
    for (const auto* m : marks) {
        EXPECT_FALSE(m->object().activeSelf()) << "hidden outside the bay";
    }
}

TEST_F(ParkingCoachTest, TheCornerSensorsGiveTheGapToTheNearestSolidInThreeSteps) {
    place(0.3f, 0.0f, 0.0f, 7);
    // Right corners 0.5 m from the side wall; front corners 0.25 m from the end wall; the rear left corner
    // 2.3 m from the side wall, across the bay (the ground is driven on, not a solid).
    const std::array<float, 4> gaps = coach->cornerGaps();
    EXPECT_NEAR(gaps[0], 0.25f, 1e-4f);
    EXPECT_NEAR(gaps[1], 0.25f, 1e-4f);
    EXPECT_NEAR(gaps[2], 2.3f, 1e-4f);
    EXPECT_NEAR(gaps[3], 0.5f, 1e-4f);
    // The order is front left, front right, rear left, rear right. A gap of 0.25 m gives step 3,
    // 0.5 m step 2 and 2.3 m step 0.
    EXPECT_EQ(coach->cornerSteps(), (std::array<int, 4>{3, 3, 0, 2}));
    EXPECT_EQ(coach->sensors[0]->color, kStepColors[3]);
    EXPECT_EQ(coach->sensors[2]->color, kStepColors[0]);
    EXPECT_EQ(coach->sensors[3]->color, kStepColors[2]);

    engine->reportTriggerExit(*car, *entry);
    // A metre back: 1.25 m to the end wall at the front; the rear right corner is past the side wall's
    // end, 1.12 m from its corner.
    place(0.3f, -1.0f, 0.0f, 7);
    // Front left at 1.25 m is clear while rear right at 1.12 m is step 1, so the limit of the
    // outermost step lies between those gaps. Front right is still 0.5 m from the side wall, step
    // 2, and rear left is about 2.5 m away from it.
    EXPECT_EQ(coach->cornerSteps(), (std::array<int, 4>{0, 2, 0, 1}));
}

TEST_F(ParkingCoachTest, AKnockedConeIsMeasuredWhereItLiesNow) {
    engine::SceneObject& layout = *bay->parent();
    engine::SceneObject& cone = engine->activeScene().createObject("Cone", &layout);
    cone.setPosition({-10.0f, 0.0f, 10.0f});
    auto& box = cone.addComponent<engine::BoxCollider>();
    box.size = {0.4f, 0.7f, 0.4f};
    box.center = {0.0f, 0.35f, 0.0f};
    cone.addComponent<engine::Rigidbody>();
    EventManager::SetModeStateEvent.Raise(eModeState::Beginner);
    place(0.3f, 0.0f, 0.0f, 7);
    EXPECT_NEAR(coach->cornerGaps()[2], 2.3f, 1e-4f) << "the side wall is nearer than the cone";
    // No mode event follows this move, so the coach has to read the cone's present position. The
    // 0.4 m box now spans x -0.9 to -0.5 and z 7.8 to 8.2, and the car's corner at (-0.6, 8) lies
    // inside it, which makes the gap 0.
    cone.setPosition({-0.7f, 0.0f, 8.0f});  // pushed under the car's rear left corner
    frames(1);
    EXPECT_NEAR(coach->cornerGaps()[2], 0.0f, 1e-4f);
}

TEST_F(ParkingCoachTest, TheBayOutlineGoesFromIdleToPartToFullAndBack) {
    EXPECT_EQ(outlineLook(), idle);
    place(0.0f, 0.0f, 0.0f, 4);
    EXPECT_EQ(outlineLook(), part);
    for (int i = 4; i < 10; ++i) {
        engine->reportTriggerEnter(*car, *volumes[static_cast<std::size_t>(i)]);
    }
    frames(1);
    EXPECT_EQ(outlineLook(), full);
    engine->reportTriggerExit(*car, *volumes[0]);
    frames(1);
    EXPECT_EQ(outlineLook(), part);
    EXPECT_EQ(coach->coverText->text, "IN BAY 9/10");
    // Nine volumes are still entered and none of them reports an exit; leaving the entry volume
    // alone must clear the count and the look.
    engine->reportTriggerExit(*car, *entry);
    frames(1);
    EXPECT_EQ(outlineLook(), idle);
    EXPECT_FALSE(coach->panel->activeSelf());
    EXPECT_EQ(coach->covered(), 0);
}

TEST_F(ParkingCoachTest, TheSensorsBeepOnlyWithSoundOnAndGoQuietAtAStandstill) {
    engine->prefs().setInt(keys::sound, 0);
    place(0.3f, 0.0f, 0.0f, 7);
    seconds(1.0f);
    EXPECT_EQ(beeps(), 0);

    engine->prefs().setInt(keys::sound, 1);
    engine->reportTriggerExit(*car, *entry);
    place(0.3f, 0.0f, 0.0f, 7);
    seconds(1.0f);
    const long firstSecond = beeps();
    // At 0.12 s apart a second has room for about 8 beeps; asking for 7 leaves slack for frame
    // timing.
    EXPECT_GE(firstSecond, 7) << "the closest step beeps every 0.12 s";
    seconds(2.0f);
    const long afterQuiet = beeps();
    seconds(1.0f);
    EXPECT_EQ(beeps(), afterQuiet) << "silent after 2 s at a standstill";

    engine->time().timeScale = 0.0f;  // paused: no beeps either
    // The car is given speed so that the standstill rule can't be what keeps it quiet; only the
    // zero time scale can.
    car->getComponent<vehicle::VehicleController>()->speedMetresPerSecond = 1.0f;
    seconds(1.0f);
    EXPECT_EQ(beeps(), afterQuiet);
}

}  // namespace
}  // namespace game::testing
