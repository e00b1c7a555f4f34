/*
 * Checks which object receives the pointer and what buttons, triggers and sliders make of it. Some
 * tests ask the UI system directly through hitTest, canTap and tap; the others push raw pointer
 * events, run a frame and look at the effects. Both routes depend on the drawing order, since what
 * is drawn later covers what lies below. The fixture's click counter is shared by the cases of a
 * test, so a looping test that counts must reset it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace ui_test;
using testing_support::EngineFixture;
using Type = engine::PointerEvent::Type;

class UiPointerTest : public EngineFixture {
  protected:
    engine::UiSystem& ui() { return engine->ui(); }
    void pointer(Type type, glm::vec2 at, int id = 0) { engine->input().pushPointer({type, id, at}); }

    int clicks = 0;
    // Buttons keep the address of this operation's info, so it is a fixture member and not a local
    // of the loading lambdas.
    CallOperation click{[this] { ++clicks; }};
};

TEST_F(UiPointerTest, LaterSiblingsAndChildrenCoverEarlierOnesAndHigherCanvasesCoverLowerOnes) {
    engine::SceneObject *back = nullptr, *front = nullptr, *child = nullptr, *overlay = nullptr;
    load([&](engine::Scene& s) {
        engine::SceneObject& top = canvas(s, "Top", 5);  // created first, drawn last
        overlay = &rect(top, "Overlay", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}});
        overlay->addComponent<engine::Image>();
        engine::SceneObject& root = canvas(s, "Canvas");
        back = &cover(root, "Back");
        front = &rect(root, "Front", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300}});
        front->addComponent<engine::Image>();
        child = &rect(*front, "Child", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50}});
        child->addComponent<engine::Image>();
    });
    // The points are picked by overlap: (1000, 600) lies only in Back, (200, 200) is in Front but
    // beyond the child's 100 to 150 square, (120, 120) is in the child, and (10, 10) is in both
    // Front and the overlay, where the higher canvas wins.
    EXPECT_EQ(ui().hitTest({1000, 600}), back);
    EXPECT_EQ(ui().hitTest({200, 200}), front);
    EXPECT_EQ(ui().hitTest({120, 120}), child);
    EXPECT_EQ(ui().hitTest({10, 10}), overlay);
}

// One way to make a covering object stop blocking; make is applied to the cover after the scene
// has loaded.
struct PassCase {
    const char* what;
    void (*make)(engine::SceneObject& coverObject);
};

TEST_F(UiPointerTest, CoversThatAreInactiveShrunkOrNotRaycastTargetsLetThePointerThrough) {
    const PassCase cases[] = {
        {"inactive", [](engine::SceneObject& o) { o.setActive(false); }},
        {"scaled to nothing",
         [](engine::SceneObject& o) {
             o.setLocalScale({0, 0, 1});
         }},
        {"image not a raycast target",
         [](engine::SceneObject& o) { o.getComponent<engine::Image>()->raycastTarget = false; }},
        {"image disabled",
         [](engine::SceneObject& o) { o.getComponent<engine::Image>()->setEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Button* b = nullptr;
        engine::SceneObject* dialog = nullptr;
        // A fresh scene per case keeps one case's change from leaking into the next. The dialog is
        // created after the button, so it covers it.
        load([&](engine::Scene& s) {
            engine::SceneObject& root = canvas(s, "Canvas");
            b = &button(root, "Button", click);
            dialog = &cover(root, "Dialog");
        });
        // The cover must be seen to block first, otherwise the check after make would prove
        // nothing.
        EXPECT_FALSE(ui().canTap(*b));
        c.make(*dialog);
        EXPECT_TRUE(ui().canTap(*b));
    }
}

TEST_F(UiPointerTest, AnOverlayDrawnOverEveryCanvasTakesThePointerWhereItCovers) {
    engine::Button* b = nullptr;
    // The high sort order shows that the overlay beats the canvas order too.
    load([&](engine::Scene& s) { b = &button(canvas(s, "Canvas", 100), "Button", click); });
    bool cardShown = true;
    // The callback is given a point and answers whether the overlay covers it. This one ignores
    // the point and so claims the whole screen, and the captured reference lets the test switch it
    // off later.
    ui().setOverlay([&cardShown](glm::vec2) { return cardShown; });
    EXPECT_FALSE(ui().canTap(*b));
    // The tap obeys the same cover rule as canTap, so the click is swallowed.
    ui().tap(b->object());
    EXPECT_EQ(clicks, 0);
    cardShown = false;
    EXPECT_TRUE(ui().canTap(*b));
}

TEST_F(UiPointerTest, TextAloneDoesNotTakeThePointer) {
    engine::Button* b = nullptr;
    load([&](engine::Scene& s) {
        engine::SceneObject& root = canvas(s, "Canvas");
        b = &button(root, "Button", click);
        // The caption has the button's default place and comes later, so it lies exactly over it.
        rect(root, "Caption").addComponent<engine::Text>().text = "over the button";
    });
    EXPECT_TRUE(ui().canTap(*b));
}

struct TapCase {
    const char* what;
    void (*make)(engine::Button& b);
    bool tappable;
};

TEST_F(UiPointerTest, OnlyAnActiveVisibleInteractableUncoveredButtonOnScreenCanBeTapped) {
    // State changes on the button, its parent panel or a child are all tried. The icon case stays
    // tappable because an image inside the button's own subtree does not count as covering it.
    const TapCase cases[] = {
        {"plain", [](engine::Button&) {}, true},
        {"inactive", [](engine::Button& b) { b.object().setActive(false); }, false},
        {"disabled", [](engine::Button& b) { b.setEnabled(false); }, false},
        {"not interactable", [](engine::Button& b) { b.interactable = false; }, false},
        {"panel scaled to nothing",
         [](engine::Button& b) {
             b.object().parent()->setLocalScale({0, 0, 1});
         },
         false},
        {"panel slid off the screen",
         [](engine::Button& b) {
             // The panel is as wide as the 1280 screen, so this shift puts it at -2000 to -720,
             // wholly outside, and the button goes with it.
             b.object().parent()->getComponent<engine::RectLayout>()->anchoredPosition = {-2000, 0};
         },
         false},
        {"its own label image on top",
         [](engine::Button& b) { rect(b.object(), "Icon").addComponent<engine::Image>(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Button* b = nullptr;
        load([&](engine::Scene& s) {
            engine::SceneObject& panel =
                rect(canvas(s, "Canvas"), "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
            b = &button(panel, "Button", click);
        });
        c.make(*b);
        EXPECT_EQ(ui().canTap(*b), c.tappable);
        // The counter still holds clicks from earlier cases, while the expectation below is per
        // case.
        clicks = 0;
        ui().tap(b->object());
        EXPECT_EQ(clicks, c.tappable ? 1 : 0);
    }
}

TEST_F(UiPointerTest, AButtonClicksWhenReleasedOverItselfAndShowsPressedMeanwhile) {
    engine::Button* b = nullptr;
    load([&](engine::Scene& s) { b = &button(canvas(s, "Canvas"), "Button", click); });
    // The default button spans (590, 310) to (690, 410), so its centre is (640, 360) and the point
    // (10, 10) is well outside.
    const glm::vec2 on = b->object().scene().engine().ui().screenRect(b->object()).center();
    const glm::vec2 off{10, 10};

    pointer(Type::Down, on);
    frames(1);
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(clicks, 0);
    pointer(Type::Move, off);
    frames(1);
    // Leaving the button ends the pressed look but not the press itself: coming back and releasing
    // still clicks.
    EXPECT_FALSE(b->pressed());
    // Both events go into a single frame, so they must be handled in the order they were pushed.
    pointer(Type::Move, on);
    pointer(Type::Up, on);
    frames(1);
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(clicks, 1);

    // A click needs both ends of the gesture on the button; this pair and the next each miss one
    // end.
    pointer(Type::Down, on);
    pointer(Type::Up, off);
    frames(1);
    EXPECT_EQ(clicks, 1) << "released elsewhere";

    pointer(Type::Down, off);
    pointer(Type::Up, on);
    frames(1);
    EXPECT_EQ(clicks, 1) << "pressed elsewhere";
}

TEST_F(UiPointerTest, ATriggerHearsDownDragsWhileItsPointerMovesAnywhereAndUp) {
    engine::PointerEventTrigger* trigger = nullptr;
    std::vector<std::string> heard;
    load([&](engine::Scene& s) {
        engine::SceneObject& wheel =
            rect(canvas(s, "Canvas"), "Wheel", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
        wheel.addComponent<engine::Image>();
        trigger = &wheel.addComponent<engine::PointerEventTrigger>();
    });
    // Turns an event into text such as "down 50 #1": the kind, the x position cut to a whole
    // number, and the pointer id.
    auto note = [&heard](const char* what) {
        return [&heard, what](const engine::PointerEventData& d) {
            heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(d.position.x)) + " #" +
                            std::to_string(d.pointerId));
        };
    };
    trigger->entries.push_back({engine::PointerEventType::PointerDown, note("down")});
    trigger->entries.push_back({engine::PointerEventType::Drag, note("drag")});
    trigger->entries.push_back({engine::PointerEventType::PointerUp, note("up")});

    pointer(Type::Move, {50, 50}, 1);  // hovering, nothing pressed
    pointer(Type::Down, {50, 50}, 1);
    pointer(Type::Down, {900, 500}, 2);  // a second finger elsewhere
    pointer(Type::Move, {120, 60}, 1);
    pointer(Type::Move, {950, 500}, 2);
    pointer(Type::Move, {600, 60}, 1);  // off the wheel: still its drag
    pointer(Type::Up, {600, 60}, 1);
    pointer(Type::Move, {60, 60}, 1);  // released: no more drags
    frames(1);
    // Pointer 2 went down outside the wheel, so neither its press nor its move is heard. Pointer 1
    // belongs to the wheel from press to release, which is why its release at 600 is reported
    // although the wheel ends at 200.
    EXPECT_EQ(heard, (std::vector<std::string>{"down 50 #1", "drag 120 #1", "drag 600 #1", "up 600 #1"}));
}

TEST_F(UiPointerTest, ASliderFollowsItsPointerAcrossItsWidthClampedAndRounded) {
    engine::Slider* slider = nullptr;
    std::vector<float> reported;
    engine::OperationInfo changed{"Changed", engine::ArgKind::Float,
                                  [&reported](engine::Component&, const engine::OperationArg& a) {
                                      reported.push_back(std::get<float>(a));
                                  }};
    load([&](engine::Scene& s) {
        engine::SceneObject& o =
            rect(canvas(s, "Canvas"), "Slider", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 20}});
        slider = &o.addComponent<engine::Slider>();
        slider->minValue = 0.0f;
        slider->maxValue = 2.0f;
        // The operation receives the slider's new value, not the empty argument stored here.
        slider->onValueChanged = {slider, &changed, {}, true};
    });
    // The slider spans x from 100 to 300 for values 0 to 2: 150 is a quarter of the way and gives
    // 0.5, 250 gives 1.5, and 900 is clamped to 2. The release at the same place adds no further
    // report.
    pointer(Type::Down, {150, 110});
    pointer(Type::Move, {250, 110});
    pointer(Type::Move, {900, 110});
    pointer(Type::Up, {900, 110});
    frames(1);
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.5f, 2.0f}));

    slider->wholeNumbers = true;
    reported.clear();
    pointer(Type::Down, {160, 110});  // 0.6 rounds to 1
    pointer(Type::Up, {160, 110});
    frames(1);
    EXPECT_EQ(reported, (std::vector<float>{1.0f}));
    EXPECT_EQ(slider->value, 1.0f);
}

TEST_F(UiPointerTest, APressOnAnObjectThatIsDestroyedMeanwhileIsDroppedQuietly) {
    engine::Button* b = nullptr;
    load([&](engine::Scene& s) { b = &button(canvas(s, "Canvas"), "Button", click); });
    // The position is taken while the button exists, because the later events must not touch the
    // destroyed object.
    const glm::vec2 on = ui().screenRect(b->object()).center();
    pointer(Type::Down, on);
    frames(1);
    b->object().destroy();
    // This frame separates the destruction from the rest of the gesture, so the move and release
    // arrive for a press whose object is gone.
    frames(1);
    pointer(Type::Move, on);
    pointer(Type::Up, on);
    frames(1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
