#include "game/level/ParkingCoach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/constants.hpp>
#include <limits>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/Tags.h"
#include "game/level/StoredChoice.h"
#include "vehicle/VehicleController.h"

namespace game {
namespace {

constexpr int kBayVolumes = 10;
constexpr float kSolidMinTop = 0.2f;      // metres: lower colliders (ground, roads) are driven on
constexpr float kStandstillSpeed = 0.1f;  // metres per second
constexpr float kStandstillQuiet = 2.0f;  // seconds at a standstill before the sensors go quiet
constexpr float kFeetPerMetre = 3.28084f;
constexpr int kMetricsMiles = 2;  // "metrics": 2 is miles per hour, so feet

glm::vec2 ground(const glm::vec3& v) {
    return {v.x, v.z};
}

// Signed angle in degrees from direction `from` to direction `to` on the ground, positive clockwise seen
// from above (a turn to the right: +Z forward, +X right).
float yawBetween(glm::vec2 from, glm::vec2 to) {
    const float a = std::atan2(to.x, to.y) - std::atan2(from.x, from.y);
    // Headings of 170 and -170 degrees differ by -340, which wraps to 20: the shorter way round,
    // to the right.
    const float wrapped = std::remainder(a, glm::two_pi<float>());
    return glm::degrees(wrapped);
}

// Asked for on every update inside the bay, so setActive is reached only on a real change.
void show(engine::SceneObject* object, bool visible) {
    if (object && object->activeSelf() != visible) {
        object->setActive(visible);
    }
}

}  // namespace

void ParkingCoach::onEnable() {
    subscriptions_.add(EventManager::SetModeStateEvent, this, &ParkingCoach::SetMode);
    subscriptions_.add(EventManager::ResetVehicleEvent, this, &ParkingCoach::StartOver);
}

void ParkingCoach::onDisable() {
    subscriptions_.clear();
    // Otherwise the panel would stay on screen and the old contacts would still count after
    // enabling again.
    if (inside_) {
        LeaveBay();
    }
}

void ParkingCoach::SetMode(eModeState mode) {
    const int levelno = engine().prefs().getInt(keys::levelno, 0);
    engine::SceneObject* layout =
        levelManager ? StoredChoice::Layout(engine().log(), *levelManager, mode, levelno) : nullptr;
    bay_ = layout ? layout->findChild("Parking") : nullptr;
    solids_.clear();
    if (layout) {
        FindSolids(*layout);
    }
    FindTarget();
    PlaceStopLine();
    ShowBayOutline();
}

// The middle of the bay's parking volumes, where the car covers all of them with the most slack.
void ParkingCoach::FindTarget() {
    target_ = glm::vec3(0.0f);
    if (!bay_) {
        return;
    }
    covered_.reserve(bay_->childCount());  // a volume entered in play is noted without allocating
    glm::vec2 low(std::numeric_limits<float>::infinity());
    glm::vec2 high(-std::numeric_limits<float>::infinity());
    for (std::size_t i = 0; i < bay_->childCount(); ++i) {
        const engine::SceneObject& volume = *bay_->child(i);
        if (volume.compareTag(tags::parking)) {
            const glm::vec2 at = ground(volume.localPosition());
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
    }
    if (low.x <= high.x) {
        const glm::vec2 middle = 0.5f * (low + high);
        target_ = {middle.x, 0.0f, middle.y};
    }
}

// The stop line keeps its end of the bay (ahead of the parked car, or behind it when the car backs in)
// and moves to where this vehicle's bumper stands in place.
void ParkingCoach::PlaceStopLine() const {
    engine::SceneObject* line = bay_ ? bay_->findChild("StopLine") : nullptr;
    if (!line) {
        return;
    }
    const auto* car = object().getComponent<vehicle::VehicleController>();
    const float halfLength = car ? 0.5f * car->tuning.length : 2.0f;
    const glm::vec3 at = line->localPosition();
    const float end = at.z < target_.z ? -1.0f : 1.0f;
    line->setLocalPosition({target_.x, at.y, target_.z + end * halfLength});
}

// The layout's solids that stand up from the ground, as boxes on the ground plane.
void ParkingCoach::FindSolids(engine::SceneObject& layout) {
    layout.forEachInSubtree([this](engine::SceneObject& o) {
        const auto* box = o.getComponent<engine::BoxCollider>();
        if (!box || box->isTrigger || o.compareTag(tags::road)) {
            return;
        }
        const glm::vec3 scale = o.localScale();
        const glm::vec3 centre = o.transformPoint(box->center);
        if (centre.y + 0.5f * box->size.y * scale.y < kSolidMinTop) {
            return;
        }
        const glm::vec2 axis = ground(o.rotation() * glm::vec3(1, 0, 0));
        const float length = glm::length(axis);
        const bool moves = o.getComponent<engine::Rigidbody>() != nullptr;
        solids_.push_back({ground(centre), length > 0.0f ? axis / length : glm::vec2(1, 0),
                           0.5f * glm::vec2(box->size.x * scale.x, box->size.z * scale.z),
                           moves ? &o : nullptr, box->center});
    });
}

// A knocked cone measures where it lies now (its footprint kept as it stood).
void ParkingCoach::FollowMovedSolids() {
    for (Solid& s : solids_) {
        if (s.body) {
            s.centre = ground(s.body->transformPoint(s.boxCentre));
        }
    }
}

void ParkingCoach::onTriggerEnter(engine::SceneObject& other) {
    if (other.compareTag(tags::parkingenter)) {
        inside_ = true;
        entry_ = &other;
        stillSeconds_ = 0.0f;
        untilBeep_ = 0.0f;
    } else if (other.compareTag(tags::parking) && inside_) {
        if (std::find(covered_.begin(), covered_.end(), &other) == covered_.end()) {
            covered_.push_back(&other);
        }
    }
}

void ParkingCoach::onTriggerExit(engine::SceneObject& other) {
    if (other.compareTag(tags::parkingenter) && &other == entry_) {
        LeaveBay();
    } else if (other.compareTag(tags::parking)) {
        covered_.erase(std::remove(covered_.begin(), covered_.end(), &other), covered_.end());
    }
}

// A continue puts the vehicle back on the restart point, outside the bay.
void ParkingCoach::StartOver() {
    LeaveBay();
}

void ParkingCoach::LeaveBay() {
    inside_ = false;
    entry_ = nullptr;
    covered_.clear();
    held_ = 0.0f;
    show(panel, false);
    ShowCornerMarks();
    ShowBayOutline();
}

void ParkingCoach::onUpdate() {
    if (!inside_ || !bay_) {
        return;
    }
    FollowMovedSolids();
    Measure();
    show(panel, true);
    ShowReadout();
    ShowHoldRing();
    ShowCornerMarks();
    ShowBayOutline();
    const auto* car = object().getComponent<vehicle::VehicleController>();
    const float speed = car ? std::abs(car->speedMetresPerSecond) : 0.0f;
    stillSeconds_ = speed < kStandstillSpeed ? stillSeconds_ + engine().time().deltaTime : 0.0f;
    Beep(*std::max_element(steps_.begin(), steps_.end()));
}

void ParkingCoach::Measure() {
    const glm::vec2 bayForward = ground(bay_->forward());
    const glm::vec2 bayRight = ground(bay_->right());
    const glm::vec2 carForward = ground(object().forward());
    const glm::vec2 carRight = ground(object().right());
    const glm::vec2 centre = ground(object().position());
    const glm::vec2 target = ground(bay_->transformPoint(target_));
    offset_ = glm::dot(centre - target, bayRight);
    along_ = glm::dot(target - centre, carForward);
    angle_ = yawBetween(bayForward, carForward);

    const auto* car = object().getComponent<vehicle::VehicleController>();
    const float halfWidth = car ? 0.5f * car->tuning.width : 0.9f;
    const float halfLength = car ? 0.5f * car->tuning.length : 2.0f;
    const glm::vec2 corners[4] = {
        centre + carForward * halfLength - carRight * halfWidth,  // front left
        centre + carForward * halfLength + carRight * halfWidth,  // front right
        centre - carForward * halfLength - carRight * halfWidth,  // rear left
        centre - carForward * halfLength + carRight * halfWidth,  // rear right
    };
    for (std::size_t i = 0; i < 4; ++i) {
        gaps_[i] = gapFrom(corners[i]);
        steps_[i] = stepOf(gaps_[i]);
    }
}

// Distance from a point on the ground to the nearest solid's footprint (0 inside one).
float ParkingCoach::gapFrom(glm::vec2 point) const {
    // Stays infinite when there are no solids, which stepOf turns into step 0.
    float nearest = std::numeric_limits<float>::infinity();
    for (const Solid& s : solids_) {
        const glm::vec2 d = point - s.centre;
        const glm::vec2 local{glm::dot(d, s.axisX), glm::dot(d, glm::vec2(-s.axisX.y, s.axisX.x))};
        // In the box's own axes, a point at (1.3, 2.4) against half sizes (1, 2) is outside by
        // (0.3, 0.4), so the gap is 0.5; for a point inside, both parts clamp to 0.
        const glm::vec2 outside = glm::max(glm::abs(local) - s.half, glm::vec2(0.0f));
        nearest = std::min(nearest, glm::length(outside));
    }
    return nearest;
}

int ParkingCoach::stepOf(float gap) const {
    int step = 0;
    for (float limit : stepDistances) {
        // Counts the limits the gap is under: with 1.2, 0.7 and 0.35, a gap of 0.5 gives step 2.
        if (gap < limit) {
            ++step;
        }
    }
    return step;
}

void ParkingCoach::ShowReadout() const {
    const bool feet = engine().prefs().getInt(keys::metrics, 0) == kMetricsMiles;
    char text[64];
    if (coverText) {
        std::snprintf(text, sizeof text, "IN BAY %d/%d", covered(), kBayVolumes);
        coverText->text = text;
    }
    if (offsetText) {
        const float distance = std::abs(offset_) * (feet ? kFeetPerMetre : 1.0f);
        if (std::abs(offset_) < kCentredMetres) {
            offsetText->text = "centred";
        } else {
            std::snprintf(text, sizeof text, feet ? "%.1f ft %s" : "%.2f m %s", static_cast<double>(distance),
                          offset_ > 0.0f ? "right" : "left");
            offsetText->text = text;
        }
    }
    if (angleText) {
        if (std::abs(angle_) < kStraightDegrees) {
            angleText->text = "straight";
        } else {
            std::snprintf(text, sizeof text, "%.0f\u00b0 %s", static_cast<double>(std::abs(angle_)),
                          angle_ > 0.0f ? "right" : "left");
            angleText->text = text;
        }
    }
    if (alongText) {
        const float distance = std::abs(along_) * (feet ? kFeetPerMetre : 1.0f);
        if (std::abs(along_) < kInPlaceMetres) {
            alongText->text = "in place";
        } else {
            std::snprintf(text, sizeof text, feet ? "%s %.1f ft" : "%s %.1f m",
                          along_ > 0.0f ? "forward" : "back", static_cast<double>(distance));
            alongText->text = text;
        }
    }
    for (std::size_t i = 0; i < sensors.size() && i < 4; ++i) {
        const auto step = static_cast<std::size_t>(steps_[i]);
        if (sensors[i] && step < stepColors.size()) {
            sensors[i]->color = stepColors[step];
        }
    }
}

// Each corner's mark beside the car takes its step's look; a step without one (the clear step) hides it.
void ParkingCoach::ShowCornerMarks() const {
    for (std::size_t i = 0; i < cornerMarks.size() && i < 4; ++i) {
        engine::SceneObject* mark = cornerMarks[i];
        const auto step = static_cast<std::size_t>(steps_[i]);
        const engine::Material* look = inside_ && step < stepMaterials.size() ? stepMaterials[step] : nullptr;
        show(mark, look != nullptr);
        auto* renderer = mark && look ? mark->getComponent<engine::MeshRenderer>() : nullptr;
        if (renderer) {
            renderer->material = look;
        }
    }
}

// The ring fills over the seconds the win needs while every volume is covered; it resets when one is left.
void ParkingCoach::ShowHoldRing() {
    const bool full = covered() >= kBayVolumes;
    held_ = full ? held_ + engine().time().deltaTime : 0.0f;
    if (!holdRing) {
        return;
    }
    show(&holdRing->object(), full);
    holdRing->setFillAmount(winSeconds > 0.0f ? held_ / winSeconds : 1.0f);
}

void ParkingCoach::ShowBayOutline() const {
    engine::SceneObject* outline = bay_ ? bay_->findChild("Outline") : nullptr;
    if (!outline) {
        return;
    }
    // Contacts count only during a visit; outside the bay the outline falls back to idle.
    const int count = inside_ ? covered() : 0;
    const engine::Material* look = count >= kBayVolumes ? fullMaterial
                                   : count > 0          ? partMaterial
                                                        : idleMaterial;
    if (!look) {
        return;
    }
    for (std::size_t i = 0; i < outline->childCount(); ++i) {
        if (auto* renderer = outline->child(i)->getComponent<engine::MeshRenderer>()) {
            renderer->material = look;
        }
    }
}

// Beeps at the rate of the closest corner's step, on game time (silent while the game stands still).
void ParkingCoach::Beep(int closestStep) {
    const float dt = engine().time().deltaTime;
    if (dt <= 0.0f) {
        return;
    }
    const bool audible = closestStep > 0 && stillSeconds_ < kStandstillQuiet && beeper &&
                         !beepSound.empty() && engine().prefs().getInt(keys::sound, 0) == 1;
    if (!audible) {
        // Reset while silent, so the next audible frame beeps without waiting.
        untilBeep_ = 0.0f;
        return;
    }
    untilBeep_ -= dt;
    if (untilBeep_ <= 0.0f) {
        beeper->playOneShot(beepSound);
        const auto index = static_cast<std::size_t>(closestStep - 1);
        // Step 2 reads entry 1, 0.3 s by default; a list that is too short falls back to 0.5 s.
        untilBeep_ = index < beepIntervals.size() ? beepIntervals[index] : 0.5f;
    }
}

}  // namespace game
