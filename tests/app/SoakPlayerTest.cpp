// The seeded random player on tiny screens: what it does with a slider and with a button that would close
// the game.

#include "app/SoakPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/UiBuilders.h"
#include "support/EngineFixture.h"

namespace {

using namespace ui_test;

class SoakPlayerTest : public testing_support::EngineFixture {
  protected:
    // Runs the player for `seconds` of simulated time; false once it ended the session.
    bool play(std::uint64_t seed, double seconds) {
        app::SoakPlayer player({seed, 10.0}, {});
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (player.beforeFrame(*engine, 1.0f / 60.0f) != app::ScriptRunner::Status::Running) {
                return false;
            }
            engine->runFrame(1.0f / 60.0f);
        }
        return true;
    }
};

// A slider used to be tapped at its centre only, so the tilt sensitivity was only ever set to the middle.
TEST_F(SoakPlayerTest, SetsASliderToPositionsAcrossItsWholeRange) {
    std::vector<float> values;
    engine::OperationInfo changed{"Changed", engine::ArgKind::Float,
                                  [&values](engine::Component&, const engine::OperationArg& a) {
                                      values.push_back(std::get<float>(a));
                                  }};
    load([&](engine::Scene& s) {
        engine::SceneObject& o =
            rect(canvas(s, "Canvas"), "Slider", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
        o.addComponent<engine::Image>();
        auto& slider = o.addComponent<engine::Slider>();
        slider.onValueChanged = {&slider, &changed, {}, true};
    });
    ASSERT_TRUE(play(5, 120.0));
    ASSERT_GE(values.size(), 10u);
    int quarters[4] = {0, 0, 0, 0};
    for (float v : values) {
        quarters[std::clamp(static_cast<int>(v * 4.0f), 0, 3)] += 1;
    }
    for (int q = 0; q < 4; ++q) {
        EXPECT_GT(quarters[q], 0) << "no value set in quarter " << q + 1 << " of the slider";
    }
}

// A session is as long as it was asked to be: the player never taps the exit dialog's Yes, and never
// closes the game itself.
TEST_F(SoakPlayerTest, NeverClosesTheGameBeforeItsTime) {
    int yes = 0;
    int no = 0;
    engine::OperationInfo exitYes{"ExitBtnYes", engine::ArgKind::None,
                                  [&yes](engine::Component&, const engine::OperationArg&) { ++yes; }};
    CallOperation exitNo{[&no] { ++no; }};
    load([&](engine::Scene& s) {
        engine::SceneObject& root = canvas(s, "Canvas");
        auto& b = button(root, "Yes", exitNo, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 80}});
        b.onClick.info = &exitYes;
        button(root, "No", exitNo, {{0, 0}, {0, 0}, {0, 0}, {400, 100}, {200, 80}});
    });
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        EXPECT_TRUE(play(seed, 120.0)) << "seed " << seed << " ended the session";
    }
    EXPECT_GT(no, 50);
    EXPECT_EQ(yes, 0);
}

}  // namespace
