/*
 * Runs the hints as a small state machine in step_, which moves only forward once onStart has
 * chosen Drive or Done. Driving and steering are polled in onUpdate, while reaching the bay and
 * winning arrive as events and can jump over steps. Each step change ends in Show, which derives
 * the panel, the text and the caption event from step_ and the waitFor dialog.
 */
#include "game/hud/FirstLevelGuide.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/DailyChoice.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/RecordKeys.h"
#include "vehicle/VehicleController.h"

namespace game {

void FirstLevelGuide::onEnable() {
    subscriptions_.add(EventManager::SwitchVehicleControlsEvent, this, &FirstLevelGuide::FollowVehicle);
    subscriptions_.add(EventManager::ParkingBarActiveEvent, this, &FirstLevelGuide::ReachBay);
    subscriptions_.add(EventManager::GameCompleteEvent, this, &FirstLevelGuide::Win);
}

void FirstLevelGuide::onDisable() {
    subscriptions_.clear();
    // Balances an earlier true, so listeners are not left believing a caption is up. step_ is
    // kept, so a re-enabled guide can raise true again on its next update.
    if (captionShown_) {
        captionShown_ = false;
        PlayerAidEvents::GuideCaptionShownEvent.Raise(false);
    }
}

void FirstLevelGuide::onStart() {
    const engine::Preferences& prefs = engine().prefs();
    // A missing level number reads as 0 and does not count as level 1; a missing "tutorialdone"
    // counts as not done.
    const bool first = !DailyChoice::Playing() && prefs.getInt(keys::levelno, 0) == 1 &&
                       prefs.getInt(keys::tutorialdone, 0) != 1;
    step_ = first ? Drive : Done;
    // Room for the longest hint, so that showing the next one in play copies without allocating.
    if (hintText) {
        for (const std::string& hint : hints) {
            hintText->text.reserve(hint.size());
        }
    }
    Show();
}

void FirstLevelGuide::FollowVehicle(engine::SceneObject* vehicle) {
    vehicle_ = vehicle;
}

void FirstLevelGuide::onUpdate() {
    // Comes before the early return so that the panel follows the waitFor dialog even while there
    // is no vehicle.
    Show();
    const auto* car = vehicle_ ? vehicle_->getComponent<vehicle::VehicleController>() : nullptr;
    if (!car || step_ > Steer || (waitFor && waitFor->activeInHierarchy())) {
        return;
    }
    // The magnitude counts, so reversing at -2 m/s also passes the default 1.5. One update
    // completes at most one step.
    if (step_ == Drive && std::abs(car->speedMetresPerSecond) > driveSpeed) {
        Advance(Drive);
    } else if (step_ == Steer && std::abs(car->steerAngleDegrees) > steerDegrees) {
        Advance(Steer);
    }
}

// The bay opens only after the last gate: reaching it is following the arrow through the gates.
void FirstLevelGuide::ReachBay(bool entered) {
    // Any earlier step jumps straight to Park, while Park and Done stay put, so entering the bay
    // again cannot revive a finished guide.
    if (entered && step_ <= Gate) {
        step_ = Park;
        Show();
    }
}

void FirstLevelGuide::Win() {
    // Without this test a win on a level where the guide never ran would still store
    // "tutorialdone".
    if (step_ != Done) {
        Finish();
    }
}

void FirstLevelGuide::Skip() {
    EventManager::ClickSoundEvent.Raise();
    Finish();
}

void FirstLevelGuide::Advance(int from) {
    if (step_ == from) {
        ++step_;
        Show();
    }
}

void FirstLevelGuide::Finish() {
    step_ = Done;
    engine().prefs().setInt(keys::tutorialdone, 1);
    Show();
}

void FirstLevelGuide::Show() {
    const bool visible = step_ != Done && !(waitFor && waitFor->activeInHierarchy());
    if (panel && panel->activeSelf() != visible) {
        panel->setActive(visible);
    }
    if (visible && hintText && static_cast<std::size_t>(step_) < hints.size()) {
        hintText->text = hints[static_cast<std::size_t>(step_)];
    }
    // Show runs on every update, so only a change is raised. The flag is set first, so a listener
    // that leads back here does not raise it twice.
    if (visible != captionShown_) {
        captionShown_ = visible;
        PlayerAidEvents::GuideCaptionShownEvent.Raise(visible);
    }
}

}  // namespace game
