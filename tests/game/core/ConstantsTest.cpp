/*
 * Checks the class-wide level state: that a reset restores its start values, that creating the
 * component does the same, and that the restart point reads as none after its scene is destroyed.
 */
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace game {
namespace {

// Each value set here differs from the one expectFreshState asks for, so a reset that skipped it
// would show.
void dirtyTheSharedState() {
    Constants::GameOver = true;
    Constants::checkpointscount = 4;
    Constants::PlayerDefaultTiltPosition = 0.75f;
}

void expectFreshState() {
    EXPECT_FALSE(Constants::lastCheckpoint);
    EXPECT_FALSE(Constants::GameOver);
    EXPECT_EQ(Constants::checkpointscount, 0);
    EXPECT_EQ(Constants::PlayerDefaultTiltPosition, 0.0f);
}

TEST(Constants, ResetPutsEverySharedFieldBackToItsStartValue) {
    dirtyTheSharedState();

    Constants::Reset();

    expectFreshState();
}

TEST(Constants, CreatingTheComponentResetsTheSharedState) {
    dirtyTheSharedState();
    Constants component;

    component.onCreate();

    expectFreshState();
}

// The restart point outlives the level scene in a class-wide field; it must not dangle after the scene goes.
TEST(Constants, TheRestartPointReadsAsNoneOnceItsSceneIsGone) {
    engine::Engine engine;
    // Optional storage lets the test destroy the scene while the engine it uses still lives.
    std::optional<engine::Scene> level(std::in_place, engine, "level", 2);
    engine::SceneObject& startMarker = level->createObject("vehiclepos");
    Constants::lastCheckpoint = &startMarker;
    ASSERT_EQ(Constants::lastCheckpoint.get(), &startMarker);

    level.reset();

    EXPECT_FALSE(Constants::lastCheckpoint);
    EXPECT_EQ(Constants::lastCheckpoint.get(), nullptr);
    Constants::Reset();
}

}  // namespace
}  // namespace game
