/*
 * Steps the Bullet-backed physics world through engine frames and checks motion, contact reports
 * and rays. A test builds its scene with `course`, sets the Mover to drive the crate from inside
 * the step, runs some frames or seconds, and compares the crate's pose and the ordered strings in
 * the ContactLogs with what it expects. The fixture's pointers refer to objects of the loaded
 * scene, so `course` must run before they are used, and each new call sets them again.
 */
#include "engine/physics/BulletPhysicsWorld.h"

#include <gmock/gmock.h>

#include <memory>

#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactLog.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Mover.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Switches another object off when its own object is entered.
class SwitchOffOnEnter : public engine::Component {
  public:
    // Must be set before the first contact, since the callback uses it without a check.
    engine::SceneObject* other = nullptr;
    void onTriggerEnter(engine::SceneObject&) override { other->setActive(false); }
};

// Adds a box, solid or trigger, to the scene, which owns it. `size` holds full edge lengths: the
// crate, 1.2 high, comes to rest with its centre at 0.6.
engine::SceneObject& box(engine::Scene& s, const std::string& name, const std::string& tag, glm::vec3 at,
                         glm::vec3 size, bool trigger) {
    auto& o = s.createObject(name);
    o.setTag(tag);
    o.setPosition(at);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

// Freezes the game (an outcome) when its own object is entered.
class FreezeOnEnter : public engine::Component {
  public:
    void onTriggerEnter(engine::SceneObject&) override { engine().time().timeScale = 0.0f; }
};

}  // namespace

// A weightless crate (a rigid body with a box collider) a metre above flat ground tagged "road", moved by
// a Mover from inside the physics step.
class BulletWorld : public EngineFixture {
  protected:
    BulletWorld() { engine->setPhysics(std::make_unique<engine::BulletPhysicsWorld>()); }

    // Loads the standard scene. `extra` runs last, inside the same load, so what it adds is there
    // from the first step and it can already use `crate`.
    void course(const std::function<void(engine::Scene&)>& extra = {}) {
        load([&](engine::Scene& s) {
            auto& ground = s.createObject("Ground");
            ground.setTag("road");
            ground.addComponent<engine::PlaneCollider>();
            // The centre is at 1 m and the crate is 1.2 m high, so its underside starts 0.4 m
            // above the ground and touches nothing.
            crate = &box(s, "Crate", "Player", {0, 1, 0}, {1.8f, 1.2f, 4.0f}, false);
            body = &crate->addComponent<engine::Rigidbody>();
            mover = &crate->addComponent<Mover>();
            log = &crate->addComponent<ContactLog>();
            // Calling an empty std::function throws, so the default has to be skipped.
            if (extra) {
                extra(s);
            }
        });
    }
    // A trigger 6 m wide and 1 m thick across the crate's path; at z = 10 it reaches from 9.5 to
    // 10.5.
    engine::SceneObject& gate(engine::Scene& s, const std::string& name, float z) {
        return box(s, name, "Untagged", {0, 1, z}, {6, 2, 1}, true);
    }
    engine::BulletPhysicsWorld& world() {
        // Valid because the constructor installed a world of exactly this type.
        return static_cast<engine::BulletPhysicsWorld&>(engine->physics());
    }

    engine::SceneObject* crate = nullptr;
    engine::Rigidbody* body = nullptr;
    Mover* mover = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(BulletWorld, ABodyCrossingATriggerVolumeEntersItOnceAndLeavesItOnceAndBothSidesHearIt) {
    ContactLog* gateLog = nullptr;
    course([&](engine::Scene& s) { gateLog = &gate(s, "Gate", 10.0f).addComponent<ContactLog>(); });
    mover->velocity = {0, 0, 8};
    seconds(3.0f);
    // 3 s at 8 m/s is about 24 m. The crate reaches 2 m either way from its centre, so it is clear
    // of the gate from z = 12.5 on.
    ASSERT_GT(crate->position().z, 20.0f);
    EXPECT_THAT(log->events, ElementsAre("enter Gate", "exit Gate"));
    EXPECT_THAT(gateLog->events, ElementsAre("enter Crate", "exit Crate"));
}

TEST_F(BulletWorld, AHurdleHitIsOneCollisionWithTheHurdlesTagThoughTheBodyGoesOnPushingAgainstIt) {
    course([&](engine::Scene& s) { box(s, "Barrier", "hurdle", {0, 1, 8}, {4, 2, 0.5f}, false); });
    // A force and not a held velocity, so the barrier can stop the crate. It stays weightless,
    // which keeps the ground out of the log.
    mover->push = {0, 0, 20000};
    seconds(4.0f);
    EXPECT_LT(crate->position().z, 8.0f);
    EXPECT_THAT(log->events, ElementsAre("hit Barrier/hurdle"));
}

TEST_F(BulletWorld, ABodyComingToRestOnTheGroundTouchesItOnce) {
    course();
    mover->weightless = false;
    seconds(2.0f);
    EXPECT_NEAR(crate->position().y, 0.6f, 0.05f);
    EXPECT_THAT(log->events, ElementsAre("hit Ground/road"));
}

TEST_F(BulletWorld, ATriggerSwitchedOffWhileOverlappedStopsAtOnceAndIsEnteredAgainWhenBackOn) {
    engine::SceneObject* zone = nullptr;
    course([&](engine::Scene& s) { zone = &box(s, "Zone", "Untagged", {0, 1, 0}, {8, 2, 8}, true); });
    frames(2);
    ASSERT_THAT(log->events, ElementsAre("enter Zone"));
    zone->setActive(false);
    frames(10);
    // Switching the volume off is not reported as leaving it, so no exit is added.
    EXPECT_THAT(log->events, ElementsAre("enter Zone"));
    zone->setActive(true);
    frames(2);
    EXPECT_THAT(log->events, ElementsAre("enter Zone", "enter Zone"));
}

TEST_F(BulletWorld, ADestroyedTriggerIsNeverLeft) {
    engine::SceneObject* zone = nullptr;
    course([&](engine::Scene& s) { zone = &box(s, "Zone", "Untagged", {0, 1, 0}, {8, 2, 8}, true); });
    frames(2);
    zone->destroy();
    // Carries the crate about 16 m, well out of where the zone was, to show that no late exit
    // turns up.
    mover->velocity = {0, 0, 8};
    seconds(2.0f);
    EXPECT_THAT(log->events, ElementsAre("enter Zone"));
}

TEST_F(BulletWorld, AContactReportThatSwitchesAnotherVolumeOffKeepsThatVolumesContactUnreported) {
    // Two volumes entered in the same step: the first one's component switches the second off.
    course([&](engine::Scene& s) {
        auto& first = gate(s, "First", 10.0f);
        auto& second = gate(s, "Second", 10.0f);
        first.addComponent<SwitchOffOnEnter>().other = &second;
    });
    mover->velocity = {0, 0, 8};
    seconds(3.0f);
    // The second volume's enter was due in the same step but is dropped because the volume is off
    // by then, and with no enter there is no exit either.
    EXPECT_THAT(log->events, ElementsAre("enter First", "exit First"));
}

TEST_F(BulletWorld, AReportThatFreezesTheGameHoldsTheRestBackUntilTheGameRunsAgain) {
    course([&](engine::Scene& s) {
        gate(s, "First", 10.0f).addComponent<FreezeOnEnter>();
        gate(s, "Second", 10.0f);
    });
    mover->velocity = {0, 0, 8};
    seconds(2.0f);
    // The crate touches both gates in the same step, but the first report stops time, so the
    // second is kept and not lost. It arrives in the first frame after time runs again.
    EXPECT_THAT(log->events, ElementsAre("enter First"));
    engine->time().timeScale = 1.0f;
    frames(1);
    EXPECT_THAT(log->events, ElementsAre("enter First", "enter Second"));
}

TEST_F(BulletWorld, AFrozenWorldDoesNotMoveAndSlowMotionMovesLess) {
    course();
    mover->velocity = {0, 0, 6};
    frames(10);
    const glm::vec3 before = crate->position();
    engine->time().timeScale = 0.0f;
    frames(30);
    EXPECT_EQ(crate->position(), before);

    engine->time().timeScale = 1.0f;
    frames(30);
    const float normal = crate->position().z - before.z;
    engine->time().timeScale = 0.4f;
    const float z = crate->position().z;
    frames(30);
    // Comparing two runs of 30 frames takes the frame length out of the result. At one step a
    // frame, a step more or less shifts the ratio by 1/30, about 0.033, which the tolerance
    // allows.
    EXPECT_NEAR((crate->position().z - z) / normal, 0.4f, 0.05f);
}

TEST_F(BulletWorld, APoseSetByGameCodeIsTakenOverAtTheNextStepWithTheMotionStopped) {
    course();
    mover->velocity = {0, 0, 6};
    frames(10);
    // Otherwise the Mover would set 6 m/s again in the next step and carry the crate off its new
    // place.
    mover->velocity = {0, 0, 0};
    crate->setPosition({20.0f, 1.0f, -5.0f});
    crate->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(glm::length(crate->position() - glm::vec3(20.0f, 1.0f, -5.0f)), 0.0f, 1e-3f);
    // A quarter turn about the y axis takes forward from +z to +x.
    EXPECT_NEAR(crate->forward().x, 1.0f, 1e-3f);
    // Position and rotation changed before the same step, so they count as one teleport.
    EXPECT_EQ(mover->teleports, 1);
    EXPECT_NEAR(glm::length(body->velocity), 0.0f, 1e-3f);
}

TEST_F(BulletWorld, AKinematicBodyStaysWithItsObjectAndStillCrossesTriggerVolumes) {
    ContactLog* gateLog = nullptr;
    course([&](engine::Scene& s) { gateLog = &gate(s, "Gate", 10.0f).addComponent<ContactLog>(); });
    body->setKinematic(true);
    // Gravity has no effect while the body is kinematic, so the exact position check holds; it
    // starts to matter at the release below.
    mover->weightless = false;
    seconds(1.0f);
    EXPECT_EQ(crate->position(), glm::vec3(0, 1, 0));
    crate->setPosition({0.0f, 1.0f, 10.0f});
    frames(2);
    // The crate is put in the middle of the gate and left there, so it enters without an exit.
    EXPECT_THAT(gateLog->events, ElementsAre("enter Crate"));
    body->setKinematic(false);
    seconds(1.0f);
    EXPECT_LT(crate->position().y, 0.7f);  // falls once released
}

TEST_F(BulletWorld, ABodyWhoseObjectIsSwitchedOffLeavesTheWorldAndComesBackWhereItsObjectIs) {
    course();
    frames(1);
    crate->setActive(false);
    frames(5);
    EXPECT_EQ(world().bodyOf(*crate), nullptr);
    crate->setPosition({3.0f, 1.0f, 3.0f});
    crate->setActive(true);
    frames(1);
    ASSERT_NE(world().bodyOf(*crate), nullptr);
    // Attached once on loading and once on coming back, since the body left the world in between.
    EXPECT_EQ(mover->attached, 2);
    EXPECT_NEAR(glm::length(crate->position() - glm::vec3(3.0f, 1.0f, 3.0f)), 0.0f, 1e-3f);
}

TEST_F(BulletWorld, StaticRaysFindTheGroundThroughTriggerVolumesAndBodies) {
    course([&](engine::Scene& s) { box(s, "Zone", "Untagged", {5, 1, 5}, {4, 2, 4}, true); });
    frames(1);
    // The first ray passes through the trigger zone and the second through the crate; both must go
    // on to the ground.
    for (glm::vec3 from : {glm::vec3(5, 10, 5), glm::vec3(0, 10, 0)}) {
        auto hit = engine->physics().raycastStatic(from, from - glm::vec3(0, 20, 0));
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
        EXPECT_EQ(hit->object->name(), "Ground");
    }
    // Ends at y = 1, inside the zone but above the ground, so there is nothing static to hit.
    EXPECT_FALSE(engine->physics().raycastStatic({5, 10, 5}, {5, 1, 5}));
}

TEST_F(BulletWorld, ATriangleMeshIsSolidGroundAndTrianglesThatPointNowhereAreSkipped) {
    course([&](engine::Scene& s) {
        auto& deck = s.createObject("Deck");
        deck.setTag("road");
        deck.setPosition({0, 0.3f, 0});
        auto& mesh = deck.addComponent<engine::MeshCollider>();
        mesh.vertices = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
        // The first two triangles make the square, wound so that they face up. 7, 8, 9 point past
        // the four vertices and the last 1 is no whole triangle, so both must be skipped.
        mesh.triangles = {0, 2, 1, 0, 3, 2, 7, 8, 9, 1};
    });
    mover->weightless = false;
    seconds(2.0f);
    // The deck at 0.3 plus half the crate's height, 0.6.
    EXPECT_NEAR(crate->position().y, 0.9f, 0.05f);
    EXPECT_THAT(log->events, ElementsAre("hit Deck/road"));
}

TEST_F(BulletWorld, ColliderScaleAndCentreShapeTheVolume) {
    ContactLog* zoneLog = nullptr;
    course([&](engine::Scene& s) {
        auto& zone = box(s, "Zone", "Untagged", {0, 1, 10}, {1, 1, 1}, true);
        zone.setLocalScale({6, 2, 1});
        zone.getComponent<engine::BoxCollider>()->center = {0, 0, 3};  // 3 m further on, scaled
        zoneLog = &zone.addComponent<ContactLog>();
    });
    mover->velocity = {0, 0, 6};
    seconds(1.6f);  // the crate's front reaches z = 11.6: past the unshifted box, short of the shifted one
    EXPECT_THAT(zoneLog->events, IsEmpty());
    // After 2.1 s the front is at about 14.6, past the shifted box's near face at 12.5, while the
    // rear at 10.6 has not left it.
    seconds(0.5f);
    EXPECT_THAT(zoneLog->events, ElementsAre("enter Crate"));
}

TEST_F(BulletWorld, EachSceneLoadGetsAFreshWorld) {
    course();
    frames(20);
    // One step for each of the 20 frames; the second load must start again from 0 without
    // stepping.
    EXPECT_EQ(world().stepCount(), 20u);
    course();
    EXPECT_EQ(world().stepCount(), 0u);
    EXPECT_EQ(crate->position(), glm::vec3(0, 1, 0));
}
