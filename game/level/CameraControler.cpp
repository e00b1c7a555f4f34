/*
 * Turns one view index, count, into camera switches by way of a small table. An announced vehicle
 * becomes the chase camera's target and gets the current view applied; the camera button steps the
 * index and applies the next one. On the completion signal the chase camera is retargeted to a
 * tagged object, looked up shortly after the start or, failing that, on demand.
 */
#include "game/level/CameraControler.h"

#include <array>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/core/EventManager.h"
#include "game/core/Tags.h"
#include "vehicle/ChaseCamera.h"

namespace game {
namespace {

constexpr float kLevelCompCamLookupSeconds = 0.5f;

// What each view switches; what a view leaves alone stays as the previous view had it.
struct View {
    std::optional<bool> driverCamera;
    std::optional<bool> chaseCamera;  // the chase camera rig's first child
    std::optional<vehicle::ChaseCamera::Mode> mode;
};
// The empty entries rely on the cycle 0, 1, 2, 0: view 2 has already turned the driver camera off
// and the chase child on, so view 0 only sets the mode. Jumping from 1 straight to 0 would leave
// the driver camera on.
const std::array<View, 3> kViews{{
    {std::nullopt, std::nullopt, vehicle::ChaseCamera::Mode::ThirdPerson},
    {true, false, std::nullopt},
    {false, true, vehicle::ChaseCamera::Mode::Orbit},
}};

void setActive(engine::SceneObject* object, std::optional<bool> active) {
    if (object && active) {
        object->setActive(*active);
    }
}

}  // namespace

void CameraControler::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &CameraControler::DefaultCameraPos);
    subscriptions_.add(EventManager::CameraSettingEvent, this, &CameraControler::CameraPos);
    subscriptions_.add(EventManager::LevelCompleteCamEvent, this, &CameraControler::ChangeOnLevelComplete);
}

void CameraControler::onDisable() {
    subscriptions_.clear();
}

void CameraControler::onStart() {
    startRoutine(FindLevelCompCam());
}

engine::Routine CameraControler::FindLevelCompCam() {
    co_await engine::WaitSeconds{kLevelCompCamLookupSeconds};
    levelCompCam = engine().findWithTag(tags::levelcompcam);
}

void CameraControler::DefaultCameraPos(engine::SceneObject* player) {
    if (!player) {
        return;
    }
    engine().log().info("player name : ", player->name());
    playerCamPos = player->findChild("drivercam");
    if (auto* chase = Chase()) {
        chase->setTarget(player);
    }
    // The new vehicle brings its own driver camera, so the view in use has to be applied again to
    // reach it.
    CameraPos(count);
}

void CameraControler::ChangeCamera() {
    // The literal 2 is the last index of kViews and must change with the table.
    count = count + 1 > 2 ? 0 : count + 1;
    CameraPos(count);
}

void CameraControler::CameraPos(int /*index*/) {
    if (count < 0 || count >= static_cast<int>(kViews.size())) {
        return;
    }
    const View& view = kViews[static_cast<std::size_t>(count)];
    vehicle::ChaseCamera* chase = Chase();
    setActive(playerCamPos, view.driverCamera);
    setActive(chase ? chase->object().child(0) : nullptr, view.chaseCamera);
    if (chase && view.mode) {
        chase->setMode(*view.mode);
    }
}

void CameraControler::ChangeOnLevelComplete() {
    // The completion view is looked up 0.5 s into the level; a completion before that looks again.
    if (!levelCompCam) {
        levelCompCam = engine().findWithTag(tags::levelcompcam);
    }
    vehicle::ChaseCamera* chase = Chase();
    if (!levelCompCam || !chase) {
        warnAboutData("CameraControler: no completion view tagged \"levelcompcam\" or no chase camera");
        return;
    }
    chase->setTarget(levelCompCam);
}

// Searched afresh on each call and possibly null, so callers check the result.
vehicle::ChaseCamera* CameraControler::Chase() const {
    return scene().findComponent<vehicle::ChaseCamera>();
}

}  // namespace game
