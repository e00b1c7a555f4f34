/*
 * Checks where UI objects land on the screen. A canvas turns the screen size into a scale against
 * its 1280 by 720 reference, and each rectangle is then placed inside its parent from anchors,
 * pivot, position and size. The tests change the screen size, the scale or the active state and
 * ask the UI system again, so they also show that its answers follow such changes. Rectangles are
 * in screen pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace ui_test;
using testing_support::EngineFixture;

class UiLayoutTest : public EngineFixture {
  protected:
    engine::UiSystem& ui() { return engine->ui(); }
    // Compares each edge by itself and names the object, so a failure tells which side is off.
    void expectRect(const engine::SceneObject& o, glm::vec2 min, glm::vec2 max) {
        const engine::ScreenRect r = ui().screenRect(o);
        EXPECT_NEAR(r.min.x, min.x, 1e-3f) << o.name();
        EXPECT_NEAR(r.min.y, min.y, 1e-3f) << o.name();
        EXPECT_NEAR(r.max.x, max.x, 1e-3f) << o.name();
        EXPECT_NEAR(r.max.y, max.y, 1e-3f) << o.name();
    }
};

struct ScaleCase {
    glm::vec2 screen;
    // 0 follows the width alone, 1 the height alone; values between blend the two.
    float match;
    float scale;
};

TEST_F(UiLayoutTest, CanvasScalesFromItsReferenceResolutionBlendingWidthAndHeightLogarithmically) {
    // At 2560x720 the width ratio is 2 and the height ratio 1. Halfway between their logarithms
    // lies the square root of 2, about 1.414, where a plain average would give 1.5. At 960x720 the
    // ratios 0.75 and 1 give the square root of 0.75. At 1080x2400 only the width counts: 1080 /
    // 1280 = 0.84375.
    const ScaleCase cases[] = {
        {{1280, 720}, 0.5f, 1.0f},
        {{2560, 1440}, 0.5f, 2.0f},
        {{1920, 1080}, 0.0f, 1.5f},
        {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 1.0f, 1.0f},
        {{2560, 720}, 0.5f, 1.41421356f},
        // Narrower than 4:3: the landscape canvas is letterboxed, fitted to the width; 4:3 itself is not.
        {{640, 1440}, 0.5f, 0.5f},
        {{1080, 2400}, 0.5f, 0.84375f},
        {{960, 720}, 0.5f, 0.86602540f},
    };
    engine::SceneObject* root = nullptr;
    load([&](engine::Scene& s) { root = &canvas(s, "Canvas"); });
    for (const auto& c : cases) {
        engine->input().setScreenSize(c.screen);
        root->getComponent<engine::Canvas>()->matchWidthOrHeight = c.match;
        EXPECT_NEAR(ui().canvasScale(*root), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// An expanding canvas takes the smaller of the two ratios. At 2400x1080 these are 1.875 and 1.5,
// so the scale is 1.5 and the reference covers 1920x1080. At 1024x768 the width decides with 0.8.
TEST_F(UiLayoutTest, AnExpandingCanvasFitsItsWholeReferenceRectangleOnEveryScreenShape) {
    engine::SceneObject* root = nullptr;
    load([&](engine::Scene& s) { root = &canvas(s, "Canvas"); });
    root->getComponent<engine::Canvas>()->expand = true;
    const glm::vec2 screens[] = {{1024, 768}, {1280, 720}, {2400, 1080}, {2520, 1080}, {3440, 1440}};
    for (const glm::vec2 screen : screens) {
        engine->input().setScreenSize(screen);
        const float scale = ui().canvasScale(*root);
        EXPECT_LE(1280.0f * scale, screen.x + 1e-3f) << screen.x << "x" << screen.y;
        EXPECT_LE(720.0f * scale, screen.y + 1e-3f) << screen.x << "x" << screen.y;
        // The two checks above would also pass for a scale that is too small; this one demands
        // that the reference touches the screen in one direction.
        EXPECT_TRUE(std::abs(1280.0f * scale - screen.x) < 1e-3f ||
                    std::abs(720.0f * scale - screen.y) < 1e-3f)
            << "fills one side: " << screen.x << "x" << screen.y;
    }
}

struct PlaceCase {
    const char* what;
    // Holds the lower anchor, the upper anchor, the pivot, the position and the size, in that
    // order.
    Place place;
    glm::vec2 min;
    glm::vec2 max;
};

TEST_F(UiLayoutTest, RectanglesFollowAnchorsPivotPositionAndSize) {
    // With both anchors on one point the size is the rectangle's own. In the bottom-right case the
    // pivot is the right foot, at 1280 - 203 = 1077, so the rectangle spans 977 to 1077. With
    // anchors apart the size is added to the span between them: -20 on 1280 leaves 1260, centred
    // from 10 to 1270.
    const PlaceCase cases[] = {
        {"centred by default", {}, {590, 310}, {690, 410}},
        {"bottom-right corner, pivot at its right foot",
         {{1, 0}, {1, 0}, {1, 0}, {-203, 7}, {100, 100}},
         {977, 7},
         {1077, 107}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {50, 7}, {100, 100}}, {50, 7}, {150, 107}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
         {10, 10},
         {1270, 710}},
        {"stretched horizontally, top edge",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}},
         {0, 640},
         {1280, 720}},
    };
    engine::SceneObject* root = nullptr;
    load([&](engine::Scene& s) { root = &canvas(s, "Canvas"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rectangles pile up under one canvas, which is harmless because siblings do not
        // affect each other's place.
        engine::SceneObject& o = rect(*root, c.what, c.place);
        expectRect(o, c.min, c.max);
    }
}

TEST_F(UiLayoutTest, NestedRectanglesArePlacedInTheirParentAndScaleWithTheCanvas) {
    engine::SceneObject *panel = nullptr, *corner = nullptr;
    load([&](engine::Scene& s) {
        engine::SceneObject& root = canvas(s, "Canvas");
        panel = &rect(root, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
        corner = &rect(*panel, "Corner", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}});
    });
    expectRect(*panel, {440, 260}, {840, 460});
    // The panel's top left corner is at (440, 460). The child's own top left corner lies 10 to the
    // right and 10 below it, at (450, 450).
    expectRect(*corner, {450, 400}, {500, 450});

    // Twice the reference in both directions, so each coordinate doubles, offsets and sizes
    // included.
    engine->input().setScreenSize({2560, 1440});
    expectRect(*panel, {880, 520}, {1680, 920});
    expectRect(*corner, {900, 800}, {1000, 900});
}

TEST_F(UiLayoutTest, ObjectScaleAppliesAboutThePivotToTheWholeSubtree) {
    engine::SceneObject *panel = nullptr, *child = nullptr;
    load([&](engine::Scene& s) {
        engine::SceneObject& root = canvas(s, "Canvas");
        panel = &rect(root, "Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
        child = &rect(*panel, "Child", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    });
    panel->setLocalScale({0.5f, 0.5f, 1.0f});
    // The pivot is the lower left corner, so (100, 100) stays put and 400 by 200 shrinks to 200 by
    // 100.
    expectRect(*panel, {100, 100}, {300, 200});
    // The child shrinks to 50 by 50 and stays in the panel's top right corner, although its own
    // scale is untouched.
    expectRect(*child, {250, 150}, {300, 200});
}

TEST_F(UiLayoutTest, ObjectsScaledToNothingOrInactiveAreNotDrawnNorAreTheirChildren) {
    engine::SceneObject *panel = nullptr, *child = nullptr, *other = nullptr;
    load([&](engine::Scene& s) {
        engine::SceneObject& root = canvas(s, "Canvas");
        panel = &rect(root, "Panel");
        child = &rect(*panel, "Child");
        other = &rect(root, "Other");
    });
    // Fetches the draw list anew on each call, so it sees the changes made between the checks.
    auto drawn = [&](const engine::SceneObject* o) {
        for (const auto& item : ui().drawList()) {
            if (item.object == o) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(ui().isVisible(*child));
    EXPECT_TRUE(drawn(child));

    // Zero in x and y is enough to hide the panel; z stays at 1.
    panel->setLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_FALSE(ui().isVisible(*panel));
    EXPECT_FALSE(ui().isVisible(*child));
    EXPECT_FALSE(drawn(child));
    EXPECT_TRUE(drawn(other));

    // The scale is put back first, so that only the inactive state can hide the child below.
    panel->setLocalScale({1.0f, 1.0f, 1.0f});
    panel->setActive(false);
    EXPECT_FALSE(ui().isVisible(*child));
    EXPECT_FALSE(drawn(child));
}

TEST_F(UiLayoutTest, ObjectsOutsideAnyCanvasHaveNoRectangleAndAreNotVisible) {
    engine::SceneObject* loose = nullptr;
    load([&](engine::Scene& s) {
        loose = &s.createObject("Loose");
        // It has a layout but no canvas above it, so there is nothing to measure it against.
        loose->addComponent<engine::RectLayout>();
    });
    const engine::ScreenRect r = ui().screenRect(*loose);
    EXPECT_EQ(r.size(), glm::vec2(0.0f));
    EXPECT_FALSE(ui().isVisible(*loose));
}

}  // namespace
