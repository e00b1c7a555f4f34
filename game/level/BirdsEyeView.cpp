/*
 * Keeps an overhead camera above the last announced vehicle while the view object is active. Hold
 * and Release only switch that object, and its active flag is the whole held state, tested again
 * at each late update.
 */
#include "game/level/BirdsEyeView.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/core/EventManager.h"

namespace game {

void BirdsEyeView::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &BirdsEyeView::FollowVehicle);
}

void BirdsEyeView::onDisable() {
    subscriptions_.clear();
}

void BirdsEyeView::FollowVehicle(engine::SceneObject* vehicle) {
    vehicle_ = vehicle;
}

void BirdsEyeView::Hold() {
    if (view) {
        view->setActive(true);
        // Places the camera at once, so it does not wait at its old position for the next late
        // update.
        onLateUpdate();
    }
}

void BirdsEyeView::Release() {
    if (view) {
        view->setActive(false);
    }
}

// Straight down over the vehicle, turned with it so that its nose points up the screen.
void BirdsEyeView::onLateUpdate() {
    engine::SceneObject* car = vehicle_.get();
    if (!held() || !car) {
        return;
    }
    const glm::vec3 forward = car->forward();
    // Heading about the y axis, with forward.y ignored: forward (1, 0, 0) gives atan2(1, 0), or 90
    // degrees.
    const float yaw = std::atan2(forward.x, forward.z);
    view->setPosition(car->position() + glm::vec3(0.0f, heightMetres, 0.0f));
    // The right-hand factor applies first: the pitch turns +z to straight down and +y to +z, then
    // the yaw turns that +z to the car's heading. Swapping the factors would break this.
    view->setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
}

}  // namespace game
