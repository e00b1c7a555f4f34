/*
 * Plays levels through LevelPlayFixture and checks how ParkingDetectionScript turns touches into
 * progress, wins and fails. Checkpoints are taken in order, the last one opens the bay, the
 * volumes entered there raise a counter, and ten of them held for two seconds win the level.
 * Entering the marker while facing against it blocks that count until the marker is left. The last
 * tests cover collisions, whose effect depends on the mode, and how repeated touches of a hurdle
 * are counted. SignalRecorder objects catch the events that the tests compare.
 */
#include "game/level/ParkingDetectionScript.h"

#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "SignalRecorder.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiComponents.h"
#include "game/core/PlayerAidEvents.h"

namespace game::testing {
namespace {

class CheckpointSequence : public LevelPlayFixture {
  protected:
    void SetUp() override { start(1, eModeState::Beginner); }
    engine::SceneObject& sequence() { return *level->layout(0, 0).findChild("checkpoints"); }
    engine::SceneObject* checkpoint(const char* name) { return sequence().findChild(name); }
    // The named checkpoint must still exist: a taken one is removed, and checkpoint() then gives
    // null.
    const engine::Material* look(const char* name) {
        return checkpoint(name)->findChild("gate")->getComponent<engine::MeshRenderer>()->material;
    }
};

TEST_F(CheckpointSequence, MarksTheFirstCheckpointAsCurrentAtLevelStart) {
    EXPECT_EQ(checkpoint("CP1")->tag(), "currentcheckpoint");
    EXPECT_EQ(look("CP1"), level->currentMaterial);
    EXPECT_EQ(checkpoint("CP2")->tag(), "Untagged");
    EXPECT_EQ(look("CP2"), nullptr);
    EXPECT_GE(log.count("set check point tag"), 1);
    EXPECT_GE(log.count("current check point tag"), 1);
    EXPECT_GE(log.count("tag : currentcheckpoint"), 1);
    EXPECT_FALSE(level->bay(0, 0).activeSelf());
}

TEST_F(CheckpointSequence, OnlyTheCurrentCheckpointCountsAndTheNextIsMarkedAfterTheRemoval) {
    // CP2 doesn't carry the current tag yet, so touching it out of turn neither removes it nor
    // moves the sequence on.
    enter(*checkpoint("CP2"));
    frames(1);
    EXPECT_NE(checkpoint("CP2"), nullptr);
    EXPECT_EQ(checkpoint("CP2")->tag(), "Untagged");

    enter(*checkpoint("CP1"));
    EXPECT_EQ(log.count("Check point name : CP1"), 1);
    // The change is spread over time: by 0.25 s CP1 is gone with CP2 still unmarked, and by 0.35 s
    // CP2 is current.
    seconds(0.25f);
    EXPECT_EQ(checkpoint("CP1"), nullptr);
    EXPECT_EQ(checkpoint("CP2")->tag(), "Untagged");
    seconds(0.1f);
    EXPECT_EQ(checkpoint("CP2")->tag(), "currentcheckpoint");
    EXPECT_EQ(look("CP2"), level->currentMaterial);
    EXPECT_FALSE(level->bay(0, 0).activeSelf());
}

TEST_F(CheckpointSequence, TheBayOpensAfterTheLastCheckpoint) {
    takeAllCheckpoints(0, 0);

    EXPECT_TRUE(level->bay(0, 0).activeInHierarchy());
    EXPECT_TRUE(player().getComponent<ParkingDetectionScript>()->isCheckPointsComplete);
}

TEST_F(CheckpointSequence, ParkingVolumesCountForNothingBeforeTheBayOpens) {
    SignalRecorder bar(EventManager::ParkingBarProgressEvent);
    for (int i = 0; i < 10; ++i) {
        enter(level->spot(0, 0, i));
    }
    seconds(3.0f);
    EXPECT_EQ(player().getComponent<ParkingDetectionScript>()->counter, 0.0f);
    EXPECT_EQ(bar.count(), 0u);
}

class EmptySequence : public LevelPlayFixture {};

TEST_F(EmptySequence, ALayoutWithoutCheckpointsOpensTheBayAtLevelStart) {
    LevelSceneOptions options;
    // Without checkpoints there is no last one whose taking could open the bay, so the level start
    // itself has to open it.
    options.checkpoints = 0;
    start(2, eModeState::Advanced, 0, options);

    EXPECT_TRUE(level->bay(1, 1).activeInHierarchy());
}

class Bay : public LevelPlayFixture {
  protected:
    void SetUp() override {
        start(1, eModeState::Beginner);
        takeAllCheckpoints(0, 0);
    }
    ParkingDetectionScript& detection() { return *player().getComponent<ParkingDetectionScript>(); }
    engine::SceneObject& entry() { return *level->bay(0, 0).findChild("Entry"); }
    engine::SceneObject& marker() { return *level->bay(0, 0).findChild("Marker"); }

    // As members these listen before SetUp starts the level, so their counts include whatever is
    // raised while it loads. The bar's value is the filled share, positive on the way in and
    // negative on the way out.
    SignalRecorder<float> bar{EventManager::ParkingBarProgressEvent};
    SignalRecorder<bool> barShown{EventManager::ParkingBarActiveEvent};
    SignalRecorder<bool> wrongWay{EventManager::SetWrongWayParking};
    SignalRecorder<> wins{EventManager::GameCompleteEvent};
};

TEST_F(Bay, TenParkingVolumesWinTwoSecondsLater) {
    parkInto(0, 0, 10);

    EXPECT_TRUE(barShown.last());
    EXPECT_EQ(bar.last(), 1.0f);
    EXPECT_EQ(log.count("counter value : 3"), 1);
    EXPECT_EQ(log.count("counter value : 10"), 1);
    EXPECT_EQ(log.count("Vehicleparked"), 1);
    // The win falls between 1.9 s and 2.05 s after the tenth volume, and game time stops with it.
    seconds(1.9f);
    EXPECT_EQ(wins.count(), 0u);
    seconds(0.15f);
    EXPECT_EQ(wins.count(), 1u);
    EXPECT_EQ(timeScale(), 0.0f);
}

TEST_F(Bay, LeavingAParkingVolumeBeforeTheWinCancelsIt) {
    parkInto(0, 0, 10);
    seconds(1.0f);

    leave(level->spot(0, 0, 4));

    EXPECT_EQ(detection().counter, 9.0f);
    EXPECT_EQ(log.count("counter value : 9"), 2);  // once on the way in, once on the way out
    // 9 of 10 volumes make 0.9, sent as a negative number because the car has just left one.
    EXPECT_FLOAT_EQ(bar.last(), -0.9f);
    // One of the two seconds had passed before the exit, so three more would be ample for a win
    // still pending.
    seconds(3.0f);
    EXPECT_EQ(wins.count(), 0u);
}

TEST_F(Bay, LeavingTheEntryVolumeHidesTheBarAndStartsOver) {
    parkInto(0, 0, 6);

    // No volume has reported an exit, so the entry volume alone must take the counter from 6 to 0.
    leave(entry());

    EXPECT_FALSE(barShown.last());
    EXPECT_EQ(detection().counter, 0.0f);
}

TEST_F(Bay, AWrongWayEntryBlocksTheBayUntilTheMarkerIsLeft) {
    player().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    enter(entry());
    enter(marker());
    EXPECT_EQ(log.count("wrongWay Direction"), 1);
    ASSERT_EQ(wrongWay.count(), 1u);
    EXPECT_TRUE(wrongWay.last());

    // Taken after the wrong-way entry, since driving in may already have raised bar events. From
    // here until the marker is left, no touch of a volume or of the entry may add one.
    const std::size_t barEvents = bar.count() + barShown.count();
    for (int i = 0; i < 10; ++i) {
        enter(level->spot(0, 0, i));
    }
    leave(level->spot(0, 0, 0));
    leave(entry());
    enter(entry());
    EXPECT_EQ(detection().counter, 0.0f);
    EXPECT_EQ(bar.count() + barShown.count(), barEvents);
    seconds(3.0f);
    EXPECT_EQ(wins.count(), 0u);

    leave(marker());
    EXPECT_FALSE(wrongWay.last());
    EXPECT_FALSE(detection().isWrongWayDirection);
    enter(level->spot(0, 0, 0));
    EXPECT_EQ(detection().counter, 1.0f);
}

// Nose-first through the marker into a reverse bay: the volumes entered while the warning ignored them are
// left after it, which once drove the counter to -3 and the bar to a positive fill of 0.3.
TEST_F(Bay, VolumesLeftAfterAWrongWayEntryNeverTakeTheCounterBelowZero) {
    player().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    enter(entry());
    enter(marker());
    for (int i = 0; i < 3; ++i) {
        enter(level->spot(0, 0, i));
    }
    leave(marker());
    for (int i = 0; i < 3; ++i) {
        // The counter is 0 at each of these exits and stays there, so the next entry gives 1;
        // counting down freely would reach -3 and then give -2.
        leave(level->spot(0, 0, i));
        EXPECT_EQ(detection().counter, 0.0f);
        EXPECT_LE(bar.last(), 0.0f) << "the bar only drains";
    }
    enter(level->spot(0, 0, 3));
    EXPECT_EQ(detection().counter, 1.0f);
}

struct FacingCase {
    const char* name;
    glm::quat rotation;
    bool wrongWay;
};

class Facing : public Bay, public ::testing::WithParamInterface<FacingCase> {};

// The sign of the dot product of the two forward directions decides: at 91° it is about -0.017,
// which is the wrong way, while exactly 0 still passes. A right-way entry raises no event at all.
TEST_P(Facing, OnlyFacingAgainstTheMarkerIsWrongWay) {
    player().setRotation(GetParam().rotation);
    enter(marker());
    EXPECT_EQ(detection().isWrongWayDirection, GetParam().wrongWay);
    EXPECT_EQ(wrongWay.count(), GetParam().wrongWay ? 1u : 0u);
}

// (0.5, 0.5, 0.5, 0.5) turns +Z exactly onto +X: a dot product of exactly 0 with the marker's +Z.
const FacingCase kFacingCases[] = {
    {"Along", glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false},
    {"ExactlyPerpendicular", glm::quat(0.5f, 0.5f, 0.5f, 0.5f), false},
    {"SlightlyAgainst", glm::angleAxis(glm::radians(91.0f), glm::vec3(0, 1, 0)), true},
    {"Against", glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), true},
};

INSTANTIATE_TEST_SUITE_P(Cases, Facing, ::testing::ValuesIn(kFacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CollisionCase {
    const char* name;
    eModeState mode;
    std::vector<const char*> solids;
    // Running totals, one for each solid; the loop reads both vectors with the same index, so they
    // must be equally long.
    std::vector<int> failsAfterEach;
    const char* hitText;
};

class CollisionRules : public LevelPlayFixture, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(CollisionRules, FollowTheChosenMode) {
    const CollisionCase& c = GetParam();
    SignalRecorder fails(EventManager::GameFailEvent);
    start(1, c.mode);

    for (std::size_t i = 0; i < c.solids.size(); ++i) {
        hit(level->tagged(c.solids[i]));
        EXPECT_EQ(fails.count(), static_cast<std::size_t>(c.failsAfterEach[i])) << "after " << i + 1;
    }
    EXPECT_EQ(level->hitCount->getComponent<engine::Text>()->text, c.hitText);
}

// In the first Advanced row the wall and the road add nothing, so hurdle, hurdle2 and hurdle3 make
// 1, 2 and 3, and the third fails the level. hurdle4 still takes the text to 4, but the fail isn't
// raised a second time. Beginner leaves the text empty even after four hurdle touches.
const CollisionCase kCollisionCases[] = {
    {"BeginnerNeverFails",
     eModeState::Beginner,
     {"hurdle", "wall", "hurdle", "hurdle", "hurdle"},
     {0, 0, 0, 0, 0},
     ""},
    {"AdvancedFailsOnTheThirdHurdle",
     eModeState::Advanced,
     {"hurdle", "wall", "hurdle2", "road", "hurdle3", "hurdle4"},
     {0, 0, 0, 0, 1, 1},
     "4"},
    {"ChallengeIgnoresTheRoad", eModeState::Challenge, {"road", "road"}, {0, 0}, ""},
    {"ChallengeFailsOnAHurdle", eModeState::Challenge, {"road", "hurdle"}, {0, 1}, ""},
    {"ChallengeFailsOnAnyOtherSolid", eModeState::Challenge, {"wall"}, {1}, ""},
};

INSTANTIATE_TEST_SUITE_P(Modes, CollisionRules, ::testing::ValuesIn(kCollisionCases),
                         [](const auto& info) { return std::string(info.param.name); });

class HurdleCount : public LevelPlayFixture {};

TEST_F(HurdleCount, AContinueAtNightCountsTheHurdlesAgainFromZero) {
    SignalRecorder fails(EventManager::GameFailEvent);
    start(1, eModeState::Advanced);
    for (int i = 0; i < 3; ++i) {
        hit(level->cone(i));
    }
    ASSERT_EQ(fails.count(), 1u);

    EventManager::ResetVehicleEvent.Raise();  // the continue offer's watch-video button

    EXPECT_EQ(level->hitCount->getComponent<engine::Text>()->text, "0");
    engine->time().timeScale = 1.0f;
    seconds(1.1f);
    for (int i = 0; i < 3; ++i) {
        hit(level->cone(i));
    }
    EXPECT_EQ(fails.count(), 2u) << "three more hurdles fail the new attempt";
    // Had the count gone on from the first attempt's 3, the text would show 6 here.
    EXPECT_EQ(level->hitCount->getComponent<engine::Text>()->text, "3");
}

// A light cone that the bumper pushes along touches the car again and again; that is one knock. The same
// cone knocked again a while later, or another cone, is another hit; the player aids hear of each hit.
TEST_F(HurdleCount, AConePushedAlongIsOneHitAndEachLaterKnockIsAnother) {
    SignalRecorder fails(EventManager::GameFailEvent);
    start(1, eModeState::Advanced);
    SignalRecorder<int> aidHits(PlayerAidEvents::HurdleHitEvent);
    const auto hits = [&] { return level->hitCount->getComponent<engine::Text>()->text; };

    // The touches come 0.4 s apart, so the fourth is 1.2 s after the first and still belongs to
    // the same knock.
    for (int touch = 0; touch < 4; ++touch) {
        hit(level->cone(0));
        seconds(0.4f);
    }
    EXPECT_EQ(hits(), "1") << "one cone pushed along";
    EXPECT_EQ(aidHits.count(), 1u);

    // With the loop's last 0.4 s this makes 1.5 s without a touch, long enough for the same cone
    // to count again.
    seconds(1.1f);
    hit(level->cone(0));
    EXPECT_EQ(hits(), "2") << "the same cone knocked again";
    EXPECT_EQ(aidHits.count(), 2u);
    EXPECT_EQ(fails.count(), 0u);

    // No time passes before this touch, so the wait applies to each cone by itself. It is the
    // third hit, which fails the level.
    hit(level->cone(1));
    EXPECT_EQ(hits(), "3") << "another cone";
    EXPECT_EQ(fails.count(), 1u);
}

}  // namespace
}  // namespace game::testing
