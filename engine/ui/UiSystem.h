#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;
class Animator;
class Button;
class Canvas;

// A rectangle on screen, in pixels, origin bottom-left.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

// One UI object as drawn: back to front in the draw list.
struct UiDrawItem {
    SceneObject* object = nullptr;
    ScreenRect rect;
    int sortOrder = 0;  // of the object's canvas
};

// Lays out the canvases, routes pointer events to the widget drawn on top, and runs the animators.
//
// Layout: a canvas fills the screen and scales its units from its reference resolution. Each object with a
// RectLayout is placed in its parent's rectangle (anchors, pivot, anchored position plus the animator's
// offset, size); its own scale (object scale times animator scale) applies about its pivot and to its whole
// subtree. An object without a RectLayout covers its parent's rectangle.
// Draw order: canvases by sortOrder (ties: kept objects, then the active scene, in creation order), then
// tree order within a canvas (a parent before its children, earlier siblings first). The topmost object
// under the pointer that takes the pointer (an enabled Button, Slider, PointerEventTrigger or raycast-target
// Image) receives it; the event goes to the nearest widget at or above that object. Inactive objects and
// objects scaled to nothing are not drawn and take nothing.
class UiSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // Frame phases, called by the engine.
    void processInput();
    void update();

    // The object's rectangle on screen (scale and animator tweens included); empty outside any canvas.
    ScreenRect screenRect(const SceneObject& object) const;
    // Pixels per canvas unit of the active scene's top canvas (1 with none): how big the UI is drawn.
    float screenScale() const;
    // Scale factor of the canvas that holds `object` (1 when none).
    float canvasScale(const SceneObject& object) const;
    // Drawn: active, under an enabled canvas and not scaled to nothing.
    bool isVisible(const SceneObject& object) const;
    // Every drawn UI object, back to front.
    std::vector<UiDrawItem> drawList() const;
    // The topmost pointer-taking UI object at `p`, or null.
    SceneObject* hitTest(glm::vec2 p) const;
    // The widget object that a pointer at `p` reaches (the hit object or its nearest widget ancestor), or
    // null.
    SceneObject* widgetAt(glm::vec2 p) const;
    // Whether a tap at the button's centre would reach it: active, visible, interactable, on screen, not
    // covered.
    bool canTap(const Button& button) const;
    // Buttons whose binding calls `operation` ("Operation" or "Component.Operation"), with `argument` as the
    // binding's argument text when given, in the active scene and the objects kept across loads.
    std::vector<Button*> boundButtons(std::string_view operation,
                                      std::optional<std::string_view> argument) const;
    // Objects whose PointerEventTrigger calls `operation` ("Operation" or "Component.Operation") on pointer
    // down and that a pointer at their centre would reach: active, visible, on screen, not covered.
    std::vector<SceneObject*> pressableControls(std::string_view operation) const;
    // Taps the object's centre: pointer down and up there, routed like a finger's.
    void tap(const SceneObject& object);
    // Routes one pointer event at once (processInput routes the frame's events through this).
    void routePointer(const PointerEvent& event);
    // Something drawn over every canvas that the UI does not own (a full-screen ad card): where `covers`
    // answers true, no UI object takes the pointer. Null for none.
    void setOverlay(std::function<bool(glm::vec2)> covers) { overlay_ = std::move(covers); }

    // Animators running tweens: registered while enabled, so a frame steps them without walking the scene.
    void addAnimator(Animator& animator);
    void removeAnimator(Animator& animator);

  private:
    struct Press {
        ObjectRef target;  // widget object that took the pointer down
    };

    void pointerDown(const PointerEvent& event);
    void pointerMove(const PointerEvent& event);
    void pointerUp(const PointerEvent& event);

    Engine& engine_;
    std::map<int, Press> presses_;  // by pointer id
    std::function<bool(glm::vec2)> overlay_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
