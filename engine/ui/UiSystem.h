#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Engine;
class Button;
class Canvas;
class RectLayout;
class SceneObject;

// A rectangle on screen, in pixels, origin bottom-left.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

// Lays out the canvases, routes pointer events to the widget drawn on top, and runs the animators.
class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    // Frame phases, called by the engine.
    void processInput();
    void update();

    // The object's rectangle on screen (scale and animator tweens included).
    ScreenRect screenRect(const SceneObject& object) const;
    // Scale factor of the canvas that holds `object` (1 when none).
    float canvasScale(const SceneObject& object) const;
    // The topmost pointer-taking UI object at `p`, or null.
    SceneObject* hitTest(glm::vec2 p) const;
    // Whether a tap at the button's centre would reach it: active, visible, interactable, not covered.
    bool canTap(const Button& button) const;
    // Taps the object's centre: pointer down and up there.
    void tap(const SceneObject& object);

private:
    Engine& engine_;
};

}  // namespace engine
