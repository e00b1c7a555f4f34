// The shipped screens on every shape of screen a player holds: 4:3, 16:9, 20:9 and 21:9. The level grid,
// the settings card, every dialog and the HUD lie wholly on screen, nothing in them covers anything else,
// every touch target is at least 48 x 48 dp, and every text on a backing reads at a contrast of 4.5:1 or
// more.
//
// A dp is measured on the narrowest phone the game is made for: landscape, 412 dp tall. The canvas expands
// (its 1280 x 720 units always fit), so a phone shows 720 units over at most 412 dp: 48 dp is 84 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/ShippedScene.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "vehicle/VehicleInputButton.h"

namespace {

constexpr float kTouchUnits = 48.0f * 720.0f / 412.0f;
constexpr float kMinContrast = 4.5f;
const glm::vec2 kScreens[] = {{1024, 768}, {1280, 720}, {2400, 1080}, {2520, 1080}};

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    constexpr float e = 0.5f;
    return a.min.x + e < b.max.x && b.min.x + e < a.max.x && a.min.y + e < b.max.y && b.min.y + e < a.max.y;
}

bool takesTouch(const engine::SceneObject& o) {
    return o.getComponent<engine::Button>() || o.getComponent<engine::Slider>() ||
           o.getComponent<engine::PointerEventTrigger>() || o.getComponent<vehicle::VehicleInputButton>();
}

float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(glm::vec3 c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float contrast(glm::vec3 a, glm::vec3 b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// A panel whose parts are checked: every part lies on screen; its direct parts do not cover each other
// (except the pairs named, drawn one over the other on purpose).
struct Panel {
    const char* path;
    std::vector<std::pair<std::string, std::string>> stacked;
};

class ScreenShapes : public ::testing::Test {
  protected:
    void expectFits(e2e::ShippedScene& scene, const Panel& panel) {
        const engine::SceneObject* root = scene.find(panel.path);
        ASSERT_NE(root, nullptr);
        for (const glm::vec2 screen : kScreens) {
            scene.engine().input().setScreenSize(screen);
            const engine::UiSystem& ui = scene.engine().ui();
            const std::string shape = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            const_cast<engine::SceneObject*>(root)->forEachInSubtree([&](engine::SceneObject& o) {
                const engine::ScreenRect r = ui.screenRect(o);
                EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= screen.x + 0.5f &&
                            r.max.y <= screen.y + 0.5f)
                    << o.path() << " leaves the " << shape << " screen";
                if (takesTouch(o)) {
                    const glm::vec2 units = r.size() / ui.canvasScale(o);
                    EXPECT_GE(std::min(units.x, units.y), kTouchUnits - 0.5f)
                        << o.path() << " is a touch target of " << units.x << " x " << units.y << " units";
                }
            });
            for (std::size_t i = 0; i < root->childCount(); ++i) {
                for (std::size_t j = i + 1; j < root->childCount(); ++j) {
                    const engine::SceneObject& a = *root->child(i);
                    const engine::SceneObject& b = *root->child(j);
                    const bool allowed =
                        std::any_of(panel.stacked.begin(), panel.stacked.end(), [&](const auto& p) {
                            return (p.first == a.name() && p.second == b.name()) ||
                                   (p.first == b.name() && p.second == a.name());
                        });
                    if (!allowed) {
                        EXPECT_FALSE(overlap(ui.screenRect(a), ui.screenRect(b)))
                            << a.path() << " and " << b.name() << " cover each other at " << shape;
                    }
                }
            }
        }
    }

    // Every touch target under `root`, wherever it sits, is big enough for a finger.
    static void expectTouchable(e2e::ShippedScene& scene, const char* root) {
        const engine::UiSystem& ui = scene.engine().ui();
        scene.find(root)->forEachInSubtree([&](engine::SceneObject& o) {
            if (takesTouch(o)) {
                const glm::vec2 units = ui.screenRect(o).size() / ui.canvasScale(o);
                EXPECT_GE(std::min(units.x, units.y), kTouchUnits - 0.5f)
                    << o.path() << " is a touch target of " << units.x << " x " << units.y << " units";
            }
        });
    }

    // Every text that sits on a backing image (itself, or its nearest ancestor with an image) reads on it.
    static void expectReadable(e2e::ShippedScene& scene, const char* root) {
        scene.find(root)->forEachInSubtree([&](engine::SceneObject& o) {
            const auto* text = o.getComponent<engine::Text>();
            if (!text || text->text.empty()) {
                return;
            }
            for (const engine::SceneObject* p = &o; p; p = p->parent()) {
                const auto* back = p->getComponent<engine::Image>();
                if (back && back->color.a >= 0.8f) {
                    const glm::vec3 fg =
                        glm::mix(glm::vec3(back->color), glm::vec3(text->color), text->color.a);
                    EXPECT_GE(contrast(fg, glm::vec3(back->color)), kMinContrast)
                        << o.path() << " \"" << text->text << "\" on " << p->path();
                    return;
                }
            }
        });
    }
};

TEST_F(ScreenShapes, TheMenusPanelsAndDialogsFitEveryShapeWithTargetsToTouchAndTextToRead) {
    e2e::ShippedScene menu("menu", 1);
    const Panel panels[] = {
        {"MenuCanvas/HeaderPanel", {}},
        {"MenuCanvas/ModePanel", {}},
        {"MenuCanvas/GaragePanel", {{"PropertyLabels", "PropertyBars"}}},
        {"MenuCanvas/LevelsPanel", {{"LevelButtons", "LevelLocks"}}},
        {"MenuCanvas/SettingPanel/Card", {}},
        {"MenuCanvas/ConsentDialog/Card", {}},
        {"MenuCanvas/ExitPanel/Card", {}},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.path);
        expectFits(menu, p);
    }
    expectTouchable(menu, "MenuCanvas");
    expectReadable(menu, "MenuCanvas");
}

TEST_F(ScreenShapes, TheConsentDialogAtFirstStartFitsAndReads) {
    e2e::ShippedScene startup("startup", 0);
    expectFits(startup, {"Splash/ConsentDialog/Card", {}});
    expectReadable(startup, "Splash");
}

TEST_F(ScreenShapes, TheLevelsDialogsAndControlsFitEveryShapeWithTargetsToTouchAndTextToRead) {
    e2e::ShippedScene level("level", 2);
    for (const char* dialog : {"ObjectiveDialog", "CompleteDialog", "RateUsDialog", "FailDialog",
                               "CrashedDialog", "TimeUpDialog", "PauseDialog"}) {
        SCOPED_TRACE(dialog);
        expectFits(level, {("HUD/" + std::string(dialog) + "/Card").c_str(), {}});
    }
    expectFits(level, {"HUD/VehicleControls", {{"EngineStart", "EngineOnButton"}}});
    expectTouchable(level, "HUD");
    expectReadable(level, "HUD");
}

}  // namespace
