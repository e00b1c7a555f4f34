// The shipped scenes hold what the game's rules need: every layout's bay can only be covered by a car that
// stands in it, the volumes sit where the route passes, and the menu and the level agree on the levels and
// the vehicles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/GroundBox.h"
#include "e2e/ShippedScene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/level/ParkingDetectionScript.h"
#include "game/level/Timer.h"
#include "game/menu/Menu_UI_Controllers.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleTuning.h"

namespace {

using e2e::GroundBox;
using engine::SceneObject;

// The per-level tables, the layouts in each group and the menu's buttons are all checked against
// this number, so adding a level means changing the scenes and this constant together.
constexpr int kLevels = 15;
const char* const kGroups[] = {"Day", "Night"};

// Collects by tag and not by name. The pointers belong to the scene and are valid only while it is
// loaded.
std::vector<SceneObject*> tagged(SceneObject& root, const std::string& tag) {
    std::vector<SceneObject*> found;
    root.forEachInSubtree([&](SceneObject& o) {
        if (o.compareTag(tag)) {
            found.push_back(&o);
        }
    });
    return found;
}

// An object without a box collider counts as no trigger.
bool isTrigger(const SceneObject& o) {
    const auto* box = o.getComponent<engine::BoxCollider>();
    return box && box->isTrigger;
}

// The smallest garage vehicle's footprint: the bays are laid out for it.
glm::vec2 smallestFootprint() {
    const auto& presets = vehicle::VehicleTuning::presets();
    const auto smallest = std::min_element(presets.begin(), presets.end(),
                                           [](const auto& a, const auto& b) { return a.length < b.length; });
    // Width comes first and length second, the x across and z along order that GroundBox::at
    // takes.
    return {smallest->width, smallest->length};
}

// Loads the level scene once for the whole suite and shares it between the tests, so a test must
// only read it: a change to an object would be seen by the tests that run after it.
class LevelScene : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { level_ = new e2e::ShippedScene("level", 2); }
    static void TearDownTestSuite() {
        delete level_;
        level_ = nullptr;
    }

    // Every layout, as "Day/Level03" and its object.
    static std::vector<std::pair<std::string, SceneObject*>> layouts() {
        // A missing LevelManager or group shortens the list instead of failing, and a loop over an
        // empty list checks nothing. The first test below therefore pins the counts: two groups of
        // 15, so 30 layouts.
        std::vector<std::pair<std::string, SceneObject*>> all;
        SceneObject* root = level_->find("LevelManager");
        for (const char* group : kGroups) {
            SceneObject* g = root ? root->findChild(group) : nullptr;
            for (std::size_t i = 0; g && i < g->childCount(); ++i) {
                all.emplace_back(std::string(group) + "/" + g->child(i)->name(), g->child(i));
            }
        }
        return all;
    }

    static e2e::ShippedScene* level_;
};
e2e::ShippedScene* LevelScene::level_ = nullptr;

// Checks the structure that the geometry tests below build on: the groups in the order of kGroups,
// everything inactive as shipped, and the named children of each layout. The ASSERT lines guard
// pointers that are used right after them, so a failure there ends the test at that layout.
TEST_F(LevelScene, HoldsFifteenInactiveLayoutsPerModeWithStartCheckpointsAndBay) {
    SceneObject* root = level_->find("LevelManager");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2u);
    for (std::size_t g = 0; g < 2; ++g) {
        EXPECT_EQ(root->child(g)->name(), kGroups[g]);
        EXPECT_FALSE(root->child(g)->activeSelf());
        EXPECT_EQ(root->child(g)->childCount(), static_cast<std::size_t>(kLevels));
    }
    for (const auto& [name, layout] : layouts()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(layout->activeSelf());
        ASSERT_NE(layout->findChild("vehiclepos"), nullptr);
        SceneObject* checkpoints = layout->findChild("checkpoints");
        ASSERT_NE(checkpoints, nullptr);
        EXPECT_GE(checkpoints->childCount(), 1u);
        for (std::size_t i = 0; i < checkpoints->childCount(); ++i) {
            // Each checkpoint is a trigger volume, and each of its children has to carry a mesh,
            // so the player can see the gate.
            SceneObject* gate = checkpoints->child(i);
            EXPECT_TRUE(isTrigger(*gate)) << gate->name();
            ASSERT_GE(gate->childCount(), 1u);
            for (std::size_t c = 0; c < gate->childCount(); ++c) {
                EXPECT_NE(gate->child(c)->getComponent<engine::MeshRenderer>(), nullptr)
                    << gate->child(c)->path();
            }
        }
        SceneObject* parking = layout->findChild("Parking");
        ASSERT_NE(parking, nullptr);
        EXPECT_FALSE(parking->activeSelf()) << "the bay opens only after the last checkpoint";
        EXPECT_EQ(tagged(*layout, "levelcompcam").size(), 1u);
        EXPECT_FALSE(tagged(*layout, "road").empty());
    }
}

// Stands the smallest car's footprint in the bay and tests it against the ten parking volumes from
// above. Parked, it must touch all ten; moved by half its own size in any of four directions, it
// must miss at least one. A volume that is too large or too near the middle breaks the second
// half, and one too far out breaks the first.
TEST_F(LevelScene, EveryBayIsCoveredAllAtOnceOnlyByACarStandingInIt) {
    const glm::vec2 car = smallestFootprint();
    for (const auto& [name, layout] : layouts()) {
        SCOPED_TRACE(name);
        SceneObject* parking = layout->findChild("Parking");
        ASSERT_NE(parking, nullptr);
        const auto volumes = tagged(*parking, "parking");
        const auto entries = tagged(*parking, "parkingenter");
        ASSERT_EQ(volumes.size(), 10u);
        ASSERT_EQ(entries.size(), 1u);
        const GroundBox entry = GroundBox::ofCollider(*entries[0]);
        // The parked pose is the bay object's: the car stands at its centre, facing its forward axis.
        const GroundBox parked = GroundBox::at(*parking, car);
        EXPECT_TRUE(entry.contains(parked, 0.1f)) << "a parked car stays inside the bay entry volume";
        int covered = 0;
        for (SceneObject* v : volumes) {
            EXPECT_TRUE(isTrigger(*v));
            // The margin is wider than the 0.1 asked for the car, so a parking volume can be
            // touched only well inside the entry volume.
            EXPECT_TRUE(entry.contains(GroundBox::ofCollider(*v), 0.3f))
                << v->name() << ": the entry volume encloses every parking volume with a margin";
            // Touching is enough to count as covered; the volume need not lie wholly under the
            // car.
            covered += parked.overlaps(GroundBox::ofCollider(*v)) ? 1 : 0;
        }
        EXPECT_EQ(covered, 10) << "a car parked in the bay covers all ten volumes";
        // Half in, or half a car width aside: some volumes are left out.
        for (const glm::vec2 shift : {parked.along() * (-0.5f * car.y), parked.along() * (0.5f * car.y),
                                      parked.across() * (0.5f * car.x), parked.across() * (-0.5f * car.x)}) {
            const GroundBox off = parked.moved(shift);
            const auto n = std::count_if(volumes.begin(), volumes.end(), [&](SceneObject* v) {
                return off.overlaps(GroundBox::ofCollider(*v));
            });
            EXPECT_LT(n, 10) << "shifted by (" << shift.x << ", " << shift.y << ")";
        }
    }
}

// Works in the entry volume's frame to show that a car coming straight in through the mouth meets
// the marker before any parking volume. Each parking volume must lie deeper in the bay than the
// marker's inner edge and within the marker's width.
TEST_F(LevelScene, DirectionMarkerLiesAcrossTheMouthBeforeTheParkingVolumes) {
    for (const auto& [name, layout] : layouts()) {
        SCOPED_TRACE(name);
        SceneObject* parking = layout->findChild("Parking");
        ASSERT_NE(parking, nullptr);
        const auto markers = tagged(*parking, "directions");
        ASSERT_EQ(markers.size(), 1u);
        const GroundBox entry = GroundBox::ofCollider(*tagged(*parking, "parkingenter")[0]);
        const GroundBox marker = GroundBox::ofCollider(*markers[0]);
        EXPECT_TRUE(entry.contains(marker, 0.1f))
            << "a car leaves the marker before it leaves the entry volume";
        // Facing required: the parked facing.
        EXPECT_GT(glm::dot(markers[0]->forward(), parking->forward()), 0.999f);
        // Mouth direction: from the entry's centre towards the marker, along one of the entry's axes.
        const glm::vec2 m = entry.toLocal(marker.centre());
        // The larger component of the marker's offset tells which axis the mouth lies on, and its
        // sign tells which end. An offset of (0.2, -3) picks the y axis and the sign -1.
        const bool alongAxis = std::abs(m.y) > std::abs(m.x);
        const float mouthSign = (alongAxis ? m.y : m.x) < 0 ? -1.0f : 1.0f;
        // Multiplying by the sign makes depth grow towards the mouth at either end: with the sign
        // -1, a corner at y = -2.5 has depth 2.5.
        auto depth = [&](glm::vec2 p) {
            return mouthSign * (alongAxis ? entry.toLocal(p).y : entry.toLocal(p).x);
        };
        auto side = [&](glm::vec2 p) { return alongAxis ? entry.toLocal(p).x : entry.toLocal(p).y; };
        // Starting from the infinities lets the first corner set all three values.
        float markerInner = INFINITY, markerSideMin = INFINITY, markerSideMax = -INFINITY;
        for (const glm::vec2 c : marker.corners()) {
            // The smallest depth among the corners is the marker's edge on the bay side. With
            // corners at 2.5 and 3 it is 2.5, so a parking volume's corner at 2.4 passes and one
            // at 2.5 fails.
            markerInner = std::min(markerInner, depth(c));
            markerSideMin = std::min(markerSideMin, side(c));
            markerSideMax = std::max(markerSideMax, side(c));
        }
        for (SceneObject* v : tagged(*parking, "parking")) {
            for (const glm::vec2 c : GroundBox::ofCollider(*v).corners()) {
                EXPECT_LT(depth(c), markerInner) << v->name() << " reached before the direction marker";
                EXPECT_GE(side(c), markerSideMin) << v->name() << " beside the marker";
                EXPECT_LE(side(c), markerSideMax) << v->name() << " beside the marker";
            }
        }
    }
}

// Two separate checks on each layout: hurdles must be solid and clear of the parked car, and the
// four out-of-bounds triggers must touch neither the start position nor anything the car drives
// over or through on its way to the bay.
TEST_F(LevelScene, HurdlesAndBoundsLeaveTheBayAndTheRouteFree) {
    const glm::vec2 car = smallestFootprint();
    for (const auto& [name, layout] : layouts()) {
        SCOPED_TRACE(name);
        SceneObject* parking = layout->findChild("Parking");
        ASSERT_NE(parking, nullptr);
        // The 0.4 is added to the full width and length, which leaves 0.2 of free space on each
        // side of the parked car.
        const GroundBox parked = GroundBox::at(*parking, car + glm::vec2(0.4f));
        for (SceneObject* h : tagged(*layout, "hurdle")) {
            EXPECT_FALSE(isTrigger(*h)) << h->name();
            EXPECT_FALSE(parked.overlaps(GroundBox::ofCollider(*h))) << h->name() << " stands in the bay";
        }
        const auto bounds = tagged(*layout, "over");
        ASSERT_EQ(bounds.size(), 4u);
        // Gathers everything that belongs to the route in one list. An object may enter twice, by
        // its tag and again as a child of checkpoints, which only repeats a check.
        std::vector<SceneObject*> course = tagged(*layout, "road");
        for (const char* tag :
             {"check1", "check2", "check3", "parking", "parkingenter", "slowmotion", "finalcheck"}) {
            const auto more = tagged(*layout, tag);
            course.insert(course.end(), more.begin(), more.end());
        }
        SceneObject* checkpoints = layout->findChild("checkpoints");
        for (std::size_t i = 0; checkpoints && i < checkpoints->childCount(); ++i) {
            course.push_back(checkpoints->child(i));
        }
        // Uses the car's footprint at the start pose, not just its position, since a bound
        // touching any part of the car would already overlap at the start.
        const GroundBox start = GroundBox::at(*layout->findChild("vehiclepos"), car);
        for (SceneObject* b : bounds) {
            EXPECT_TRUE(isTrigger(*b));
            const GroundBox out = GroundBox::ofCollider(*b);
            EXPECT_FALSE(out.overlaps(start));
            for (SceneObject* c : course) {
                EXPECT_FALSE(out.overlaps(GroundBox::ofCollider(*c)))
                    << b->name() << " touches " << c->path();
            }
        }
    }
}

// The slow-motion volume and the final one come as a pair or not at all. Where they exist, the
// final volume must lie under the parked car, so a car standing in the bay reaches it, and the two
// must not overlap, so they are entered one after the other.
TEST_F(LevelScene, SlowMotionLevelsFinishInsideTheParkedFootprint) {
    const glm::vec2 car = smallestFootprint();
    int slowMotionLevels = 0;
    for (const auto& [name, layout] : layouts()) {
        SCOPED_TRACE(name);
        SceneObject* parking = layout->findChild("Parking");
        ASSERT_NE(parking, nullptr);
        const auto slow = tagged(*parking, "slowmotion");
        const auto finish = tagged(*parking, "finalcheck");
        // Equal sizes here, together with the single finish asserted below, are what make slow[0]
        // valid.
        ASSERT_EQ(slow.size(), finish.size());
        if (finish.empty()) {
            continue;
        }
        ++slowMotionLevels;
        ASSERT_EQ(finish.size(), 1u);
        // The car's footprint is shrunk by 0.1 on each side, so the finish still lies under a car
        // that stands slightly off.
        EXPECT_TRUE(GroundBox::at(*parking, car).contains(GroundBox::ofCollider(*finish[0]), 0.1f));
        EXPECT_FALSE(GroundBox::ofCollider(*slow[0]).overlaps(GroundBox::ofCollider(*finish[0])));
    }
    // The count runs over both groups together, so the minimum is 6 layouts.
    EXPECT_GE(slowMotionLevels, 2 * 3) << "a few levels in each mode end with the slow-motion finish";
}

// The minutes and seconds are two parallel tables with one entry per level. Their sizes are
// asserted first because the loop indexes both.
TEST_F(LevelScene, EveryLevelHasItsOwnCountdown) {
    SceneObject* timerObject = level_->find("Managers/Timer");
    ASSERT_NE(timerObject, nullptr);
    const auto* timer = timerObject->getComponent<game::Timer>();
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->levelsMin.size(), static_cast<std::size_t>(kLevels));
    ASSERT_EQ(timer->levelsSec.size(), static_cast<std::size_t>(kLevels));
    for (int i = 0; i < kLevels; ++i) {
        EXPECT_GE(timer->levelsSec[i], 0);
        EXPECT_LT(timer->levelsSec[i], 60);
        // The total is compared, so 0 minutes 20 seconds passes and 0 minutes 15 seconds fails.
        EXPECT_GT(timer->levelsMin[i] * 60 + timer->levelsSec[i], 15) << "level " << i + 1;
    }
}

// The par times come from separate day and night tables but are held against the one countdown
// that both modes share.
TEST_F(LevelScene, EveryLevelHasAParInEachModeWithinItsCountdown) {
    const auto* timer = level_->find("Managers/Timer")->getComponent<game::Timer>();
    ASSERT_EQ(timer->parDay.size(), static_cast<std::size_t>(kLevels));
    ASSERT_EQ(timer->parNight.size(), static_cast<std::size_t>(kLevels));
    for (int level = 1; level <= kLevels; ++level) {
        // Levels count from 1 for parSeconds but from 0 in the tables, hence the - 1. An entry of
        // 1 minute and 5 seconds gives 65.
        const int countdown = timer->levelsMin[level - 1] * 60 + timer->levelsSec[level - 1];
        for (bool night : {false, true}) {
            EXPECT_GT(timer->parSeconds(level, night), 0) << "level " << level << (night ? " night" : " day");
            // Strictly less: a par equal to the countdown fails.
            EXPECT_LT(timer->parSeconds(level, night), countdown)
                << "level " << level << (night ? " night" : " day");
        }
    }
}

// The vehicles in the scene and the tuning presets are matched by position, so a new preset needs
// its vehicle at the same place in the scene. The test also looks for the child objects and
// components each vehicle must carry.
TEST_F(LevelScene, VehiclesAreTheGaragePresetsWithDriverViewAndAudioGroup) {
    SceneObject* vehicles = level_->find("Vehicles");
    ASSERT_NE(vehicles, nullptr);
    const auto& presets = vehicle::VehicleTuning::presets();
    ASSERT_EQ(vehicles->childCount(), presets.size());
    for (std::size_t i = 0; i < vehicles->childCount(); ++i) {
        SceneObject* v = vehicles->child(i);
        SCOPED_TRACE(v->name());
        EXPECT_FALSE(v->activeSelf());
        const auto* controller = v->getComponent<vehicle::VehicleController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->preset, presets[i].preset);
        EXPECT_NE(v->findChild("drivercam"), nullptr);
        EXPECT_NE(v->findChild("All Audio Sources"), nullptr);
        const auto* detection = v->getComponent<game::ParkingDetectionScript>();
        ASSERT_NE(detection, nullptr);
        // Compares pointers, so the script's reference must lead to the LevelManager object itself
        // and not to another of the same name.
        EXPECT_EQ(detection->levelManager, level_->find("LevelManager"));
    }
}

// Loads the menu scene by itself and compares it with the same level count and the same presets
// that the level scene is checked against, which is how the two scenes are kept in agreement.
// After the level buttons it checks the garage: its vehicles, their prices and their property
// bars.
TEST(MenuScene, OffersEveryLevelAndTheGarageOfTheLevelScene) {
    e2e::ShippedScene menu("menu", 1);
    SceneObject* controllers = menu.find("Managers/MenuControllers");
    ASSERT_NE(controllers, nullptr);
    const auto* c = controllers->getComponent<game::Menu_UI_Controllers>();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->levelsLock, nullptr);
    EXPECT_EQ(c->levelsLock->childCount(), static_cast<std::size_t>(kLevels));
    // One level button per level, each under its own lock overlay.
    std::vector<int> levels;
    menu.scene().forEachComponent([&](engine::Component& comp) {
        auto* b = dynamic_cast<engine::Button*>(&comp);
        // Calling rfind from position 0 is a starts-with test: only buttons whose click action
        // begins with this call are taken, whatever argument follows.
        if (b && b->onClick && b->onClick.describe().rfind("Menu_UI_Controllers.SelectLevel(", 0) == 0) {
            // std::get throws if the argument is not an int, which fails the test.
            levels.push_back(std::get<int>(b->onClick.arg));
        }
    });
    // The walk through the scene need not meet the buttons in level order. Once sorted, the right
    // count and matching values prove that each level from 1 to 15 appears exactly once: a second
    // button for level 1 would show up at index 1.
    std::sort(levels.begin(), levels.end());
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
    for (int i = 0; i < kLevels; ++i) {
        EXPECT_EQ(levels[i], i + 1);
    }
    const auto& presets = vehicle::VehicleTuning::presets();
    ASSERT_NE(c->Vehicles, nullptr);
    EXPECT_EQ(c->Vehicles->childCount(), presets.size());
    // The price and property tables run parallel to the presets and are indexed by them below, so
    // a shorter one has to stop the test here.
    ASSERT_EQ(c->vehicleprices.size(), presets.size());
    ASSERT_EQ(c->vehicleProperties.size(), presets.size());
    // The first vehicle costs nothing, and each later one must cost more than the one before it.
    EXPECT_EQ(c->vehicleprices[0], 0);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE(presets[i].preset);
        if (i > 0) {
            EXPECT_GT(c->vehicleprices[i], c->vehicleprices[i - 1]) << "prices rise along the garage";
        }
        for (float bar : {c->vehicleProperties[i].speed, c->vehicleProperties[i].handling,
                          c->vehicleProperties[i].BRAKE}) {
            // The bars are fractions: a full bar of 1 is allowed, an empty one is not.
            EXPECT_GT(bar, 0.0f);
            EXPECT_LE(bar, 1.0f);
        }
    }
    // The bars come from the level tool; they rank the vehicles as the tuning the game drives does.
    for (std::size_t i = 0; i < presets.size(); ++i) {
        for (std::size_t j = 0; j < presets.size(); ++j) {
            SCOPED_TRACE(presets[i].preset + " against " + presets[j].preset);
            if (presets[i].topSpeedKmh > presets[j].topSpeedKmh) {
                EXPECT_GT(c->vehicleProperties[i].speed, c->vehicleProperties[j].speed);
            }
            // The 0.1 keeps near-equal brakes out of the ranking: 8.05 against 8.0 asks nothing of
            // the bars, while 8.5 against 8.0 must show.
            if (presets[i].brakeDeceleration() > presets[j].brakeDeceleration() + 0.1f) {
                EXPECT_GT(c->vehicleProperties[i].BRAKE, c->vehicleProperties[j].BRAKE);
            }
            // Handling has no single tuning value to compare, so a pair is ranked only when one
            // vehicle turns tighter, is lighter and has at least as much grip. A lighter vehicle
            // with less grip is left undecided.
            const bool turnsTighterAndIsLighter = presets[i].turningCircle() < presets[j].turningCircle() &&
                                                  presets[i].massKg < presets[j].massKg &&
                                                  presets[i].grip >= presets[j].grip;
            if (turnsTighterAndIsLighter) {
                EXPECT_GT(c->vehicleProperties[i].handling, c->vehicleProperties[j].handling);
            }
        }
    }
}

}  // namespace
