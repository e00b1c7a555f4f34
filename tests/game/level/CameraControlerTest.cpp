/*
 * Checks how the camera controller switches between the views of a level in play and what a
 * completion does to them. The player carries a driver camera and the chase rig carries another as
 * its first child; a press decides which of the two is active and, for some views, the rig's mode.
 * The completion signal gives the chase camera a new target without leaving the view the player
 * chose.
 */
#include "game/level/CameraControler.h"

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "vehicle/ChaseCamera.h"

namespace game::testing {
namespace {

using Mode = vehicle::ChaseCamera::Mode;

class CameraViews : public LevelPlayFixture {
  protected:
    void SetUp() override { start(1, eModeState::Beginner); }
    CameraControler& controler() {
        return *level->scene.find("CameraControler")->getComponent<CameraControler>();
    }
    vehicle::ChaseCamera& chase() { return *level->chaseRig->getComponent<vehicle::ChaseCamera>(); }
    engine::SceneObject& driverCam() { return *player().findChild("drivercam"); }
    engine::SceneObject& rigCamera() { return *level->chaseRig->child(0); }
};

TEST_F(CameraViews, TheLevelOpensInTheThirdPersonChaseViewOnTheVehicle) {
    EXPECT_EQ(chase().target, &player());
    EXPECT_EQ(chase().mode, Mode::ThirdPerson);
    EXPECT_EQ(controler().playerCamPos, &driverCam());
    EXPECT_EQ(log.count("player name : Car0"), 1);
}

struct ViewCase {
    int presses;
    bool driverCamera;
    bool rigCamera;
    Mode mode;
};

class CameraButton : public CameraViews, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraButton, CyclesThirdPersonDriverAndOrbit) {
    chase().setMode(Mode::Orbit);  // so that the third-person view is seen to be set
    for (int i = 0; i < GetParam().presses; ++i) {
        controler().ChangeCamera();
    }
    // The view number wraps after three: 4 presses give 1, the driver view again.
    EXPECT_EQ(controler().count, GetParam().presses % 3);
    EXPECT_EQ(driverCam().activeSelf(), GetParam().driverCamera);
    EXPECT_EQ(rigCamera().activeSelf(), GetParam().rigCamera);
    EXPECT_EQ(chase().mode, GetParam().mode);
}

// The driver view leaves the mode as it was: orbit, as set before the presses.
INSTANTIATE_TEST_SUITE_P(Presses, CameraButton,
                         ::testing::Values(ViewCase{1, true, false, Mode::Orbit},
                                           ViewCase{2, false, true, Mode::Orbit},
                                           ViewCase{3, false, true, Mode::ThirdPerson},
                                           ViewCase{4, true, false, Mode::ThirdPerson}));

TEST_F(CameraViews, TheCompletionViewTakesTheChaseCameraButKeepsTheDriverView) {
    // Gives the controller time to find the completion view by itself; the next test covers the
    // case where it has not.
    seconds(0.6f);
    controler().ChangeCamera();

    EventManager::LevelCompleteCamEvent.Raise();

    EXPECT_EQ(chase().target, level->completionView);
    EXPECT_EQ(controler().count, 1);
    EXPECT_TRUE(driverCam().activeSelf());
    EXPECT_FALSE(rigCamera().activeSelf());
}

TEST_F(CameraViews, ACompletionBeforeTheViewWasFoundLooksItUpAgain) {
    // No time has passed since the start, so the signal has to do the lookup itself before it can
    // set the target.
    ASSERT_EQ(controler().levelCompCam, nullptr);

    EventManager::LevelCompleteCamEvent.Raise();

    EXPECT_EQ(chase().target, level->completionView);
}

}  // namespace
}  // namespace game::testing
