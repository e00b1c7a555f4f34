/*
 * Runs the chase camera in a small scene and checks where its rig ends up and which way it looks.
 * Tests build the scene with the fixture's course(), run a first frame so that the rig takes its
 * place, then move the target, change the mode or send pointer events and run more frames.
 * Expected places are mostly worked out from the component's own distance, height and lookHeight
 * rather than fixed numbers. The fixture's pointers refer into the loaded scene and are set anew
 * by course().
 */
#include "vehicle/ChaseCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiComponents.h"
#include "vehicle/DrivingCourse.h"

using namespace testing_support;
using Mode = vehicle::ChaseCamera::Mode;

class ChaseCam : public DrivingFixture {
  protected:
    // `extra` runs last, so it can already use target, rig and chase, and what it changes is in
    // place before the first frame.
    void course(const std::function<void(engine::Scene&)>& extra = {}) {
        load([&](engine::Scene& s) {
            addGround(s);
            target = &s.createObject("Target");
            rig = &s.createObject("Rig");
            chase = &rig->addComponent<vehicle::ChaseCamera>();
            chase->target = target;
            if (extra) {
                extra(s);
            }
        });
    }
    // All three events are queued before the single frame runs, so the whole gesture reaches the
    // camera in one update.
    void drag(glm::vec2 from, glm::vec2 to) {
        engine->input().pushPointer({engine::PointerEvent::Type::Down, 1, from});
        engine->input().pushPointer({engine::PointerEvent::Type::Move, 1, to});
        engine->input().pushPointer({engine::PointerEvent::Type::Up, 1, to});
        frames(1);
    }
    // Where the rig looks, as a unit vector.
    glm::vec3 look() const { return rig->forward(); }

    engine::SceneObject* target = nullptr;
    engine::SceneObject* rig = nullptr;
    vehicle::ChaseCamera* chase = nullptr;
};

TEST_F(ChaseCam, ItStartsBehindAndAboveItsTargetLookingAtItAndItsFirstChildIsACamera) {
    course([&](engine::Scene&) { target->setLocalEulerAngles({0, 90, 0}); });  // facing +X
    frames(1);
    EXPECT_NEAR(glm::length(rig->position() - glm::vec3(-chase->distance, chase->height, 0)), 0.0f, 1e-3f);
    const glm::vec3 toTarget =
        glm::normalize(target->position() + glm::vec3(0, chase->lookHeight, 0) - rig->position());
    EXPECT_GT(glm::dot(look(), toTarget), 0.999f);
    ASSERT_EQ(rig->childCount(), 1u);
    EXPECT_NE(rig->child(0)->getComponent<engine::Camera>(), nullptr);
}

TEST_F(ChaseCam, ItGlidesAfterAMovingTargetAndAfterASwitchToAnotherOne) {
    engine::SceneObject* other = nullptr;
    course([&](engine::Scene& s) {
        other = &s.createObject("Other");
        other->setPosition({30, 0, 30});
    });
    frames(1);
    // This moves the rig's goal from -distance to 10 - distance. The bound after one frame is 5 -
    // distance, so a rig that snaps to the goal, or covers half the way at once, fails.
    target->setPosition({0, 0, 10});
    frames(1);
    EXPECT_LT(rig->position().z, 10.0f - chase->distance - 5.0f);  // only part of the way in one frame
    seconds(2.0f);
    EXPECT_NEAR(rig->position().z, 10.0f - chase->distance, 0.05f);
    chase->setTarget(other);
    frames(1);
    EXPECT_LT(rig->position().x, 20.0f);
    seconds(2.0f);
    EXPECT_NEAR(glm::length(rig->position() - glm::vec3(30, chase->height, 30 - chase->distance)), 0.0f,
                0.1f);
}

// The bank spans z -20 to -3 and its top is at y = 4, so that is the ground height the rig has to
// clear in both modes.
TEST_F(ChaseCam, ItNeverGoesBelowTheGroundUnderIt) {
    // A bank rises behind the target, higher than the rig would sit.
    course([&](engine::Scene& s) { addBox(s, "Bank", "road", {0, 2, -11.5f}, {20, 4, 17}, false); });
    frames(1);
    EXPECT_GE(rig->position().y, 4.0f + chase->groundClearance - 1e-3f);
    chase->setMode(Mode::Orbit);
    frames(1);
    chase->orbit({0.0f, -1000.0f});  // as low as the orbit goes
    seconds(1.0f);
    EXPECT_GE(rig->position().y, 4.0f + chase->groundClearance - 1e-3f);
}

TEST_F(ChaseCam, DragsOnTheOpenViewOrbitTheTargetButDragsOnAControlDoNot) {
    course([&](engine::Scene& s) {
        auto& canvas = s.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        auto& pedal = s.createObject("Pedal", &canvas);
        auto& rect = pedal.addComponent<engine::RectLayout>();
        rect.anchorMin = rect.anchorMax = {1, 0};
        rect.pivot = {1, 0};
        rect.sizeDelta = {200, 200};
        pedal.addComponent<engine::Image>();
    });
    chase->setMode(Mode::Orbit);
    frames(1);
    const float yaw = chase->orbitYawDegrees();
    drag({1200, 50}, {1100, 50});  // on the pedal in the bottom-right corner
    EXPECT_FLOAT_EQ(chase->orbitYawDegrees(), yaw);
    drag({400, 400}, {500, 400});
    // The drag is 100 units to the right and adds 30 degrees, which is 0.3 degrees per unit.
    EXPECT_NEAR(chase->orbitYawDegrees(), yaw + 30.0f, 1e-3f);
    seconds(2.0f);
    // A quarter turn round from behind: the rig is off to the target's side, still at its distance.
    const glm::vec3 offset = rig->position() - target->position();
    // The angle is measured from +Z towards +X, with the target at the origin, so it can be
    // compared directly with the orbit yaw.
    EXPECT_NEAR(std::atan2(offset.x, offset.z), glm::radians(yaw + 30.0f), 0.02f);
    const glm::vec3 toTarget =
        glm::normalize(target->position() + glm::vec3(0, chase->lookHeight, 0) - rig->position());
    EXPECT_GT(glm::dot(look(), toTarget), 0.999f);
}

TEST_F(ChaseCam, ATargetThatGoesAwayIsLetGo) {
    course();
    frames(1);
    // The fixture's own `target` is not cleared by this, so only the camera's pointer is looked at
    // afterwards.
    target->destroy();
    frames(2);
    EXPECT_EQ(chase->target, nullptr);
}
