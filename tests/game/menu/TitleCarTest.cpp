/*
 * Checks that the title stage shows the car chosen in the preferences while the header panel is up
 * and no car on other panels. The test stores a number, raises a panel state and then looks at
 * which child is active.
 */
#include "game/menu/TitleCar.h"

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/core/Menu_EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineFixture.h"

namespace {

using game::eMenuPanelState;

class TitleCarTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        load([this](engine::Scene& s) {
            auto& stage = s.createObject("TitleCars");
            // Three hidden cars make 0 to 2 the valid numbers. The component sits on their parent,
            // which stays active while the children are switched.
            for (const char* name : {"A", "B", "C"}) {
                stage.addChild(name).setActive(false);
            }
            stage.addComponent<game::TitleCar>().cars = &stage;
            cars = &stage;
        });
    }
    int shownCar() const {
        int shown = -1;
        for (std::size_t i = 0; i < cars->childCount(); ++i) {
            if (cars->child(i)->activeSelf()) {
                // Fails as soon as a second active car is found; -1 is returned when there is
                // none.
                EXPECT_EQ(shown, -1) << "two cars shown";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }

    engine::SceneObject* cars = nullptr;
};

TEST_F(TitleCarTest, ShowsTheChosenCarOnlyWhileTheTitleShows) {
    struct Case {
        int stored;
        eMenuPanelState panel;
        int shown;
    };
    // The rows share one scene, so each also tests the change from the row before: the second must
    // hide the car that the first one showed.
    const Case cases[] = {
        {2, eMenuPanelState::HeaderPanel, 2},
        {2, eMenuPanelState::GaragePanel, -1},
        {1, eMenuPanelState::HeaderPanel, 1},
        {9, eMenuPanelState::HeaderPanel, 0},  // a number past the garage: the first car
        {-3, eMenuPanelState::HeaderPanel, 0},
        {0, eMenuPanelState::ModeSelectionPanel, -1},
    };
    for (const Case& c : cases) {
        engine->prefs().setInt(game::keys::vehicleno, c.stored);
        game::Menu_EventManager::CurrentPanelStateEvent.Raise(c.panel);
        EXPECT_EQ(shownCar(), c.shown) << "stored " << c.stored;
    }
}

}  // namespace
