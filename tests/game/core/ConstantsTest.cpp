#include "game/core/Constants.h"

#include <gtest/gtest.h>

namespace game {
namespace {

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

}  // namespace
}  // namespace game
