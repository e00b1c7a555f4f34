#include "game/level/StoredChoice.h"

#include <gtest/gtest.h>

#include "game/core/DailyChoice.h"
#include "support/EngineFixture.h"

namespace game::testing {
namespace {

// Two mode groups of three shipped layouts each, with the day's layout added as the last child.
class StoredChoiceDailyTest : public testing_support::EngineFixture {
  protected:
    StoredChoiceDailyTest() {
        load([this](engine::Scene& s) {
            root = &s.createObject("LevelManager");
            for (const char* mode : {"Day", "Night"}) {
                engine::SceneObject& group = root->addChild(mode);
                for (const char* layout : {"L1", "L2", "L3", "Daily"}) {
                    group.addChild(layout);
                }
            }
        });
    }
    ~StoredChoiceDailyTest() override {
        DailyChoice::offered = {};
        DailyChoice::chosen = false;
    }
    std::string layoutFor(eModeState mode, int levelno) {
        engine::SceneObject* layout = StoredChoice::Layout(log, *root, mode, levelno);
        return layout ? layout->parent()->name() + "/" + layout->name() : "none";
    }

    engine::SceneObject* root = nullptr;
};

// The level number after the last level is won is one past it: it plays the last shipped level, never the
// day's.
TEST_F(StoredChoiceDailyTest, AStoredLevelNumberNeverReachesTheDaysLayout) {
    EXPECT_EQ(layoutFor(eModeState::Beginner, 3), "Day/L3");
    EXPECT_EQ(layoutFor(eModeState::Beginner, 4), "Day/L3");
    EXPECT_EQ(layoutFor(eModeState::Advanced, 99), "Night/L3");
    DailyChoice::chosen = true;  // chosen but not offered: still the stored level
    EXPECT_EQ(layoutFor(eModeState::Beginner, 2), "Day/L2");
}

TEST_F(StoredChoiceDailyTest, TheDaysLayoutIsPlayedInEitherModeWhenChosen) {
    DailyChoice::offered.date = 20270314;
    DailyChoice::chosen = true;
    EXPECT_EQ(layoutFor(eModeState::Beginner, 2), "Day/Daily");
    EXPECT_EQ(layoutFor(eModeState::Advanced, 2), "Night/Daily");
}

}  // namespace
}  // namespace game::testing
