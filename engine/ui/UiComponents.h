#pragma once

// The UI model: widgets are components on scene objects under a Canvas. Drawing is the window backend's
// job; layout, hit testing and pointer routing live in UiSystem.

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Operation.h"
#include "engine/scenefile/RecordFields.h"

namespace engine {

// Root of a UI tree: scales its rectangles from `referenceResolution` to the screen.
class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;  // 0 scales by width, 1 by height, between blends logarithmically
    // Scales by the smaller of the width and height ratios instead, so the whole reference rectangle fits
    // on any screen shape: a wider or taller screen gives the anchored widgets more room, never less.
    bool expand = false;
    int sortOrder = 0;  // higher draws on top
};

// Rectangle layout relative to the parent rectangle (the canvas for top-level widgets).
class RectLayout : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

class Text : public Component {
  public:
    std::string text;
    float fontSize = 32.0f;
    glm::vec4 color{1.0f};
    std::string alignment = "center";  // "left", "center", "right"
    bool bold = false;
};

class Image : public Component {
  public:
    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;
    std::string fillMethod = "horizontal";  // how a fill below 1 is drawn: "horizontal", "vertical", "radial"
    std::string sprite;         // a project-drawn shape: "", "rounded", "circle", "wheel", "arrow", ...
    bool raycastTarget = true;  // takes the pointer (covers what lies below)

    // Sets the fill, limited to 0..1 as drawn.
    void setFillAmount(float fill) { fillAmount = fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill); }
};

class Button : public Component {
  public:
    OperationBinding onClick;
    bool interactable = true;
    // Runs the bound operation, as a tap on the button does.
    void click();
    bool pressed() const { return pressed_; }
    void setPressed(bool p) { pressed_ = p; }

  private:
    bool pressed_ = false;
};

class Slider : public Component {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    OperationBinding onValueChanged;  // called with the slider's object (sender) or its value

    // Clamps (and rounds when wholeNumbers), stores, and reports a change to the binding.
    void setValue(float v);
    // Sets without reporting.
    void setValueWithoutNotify(float v);
};

// Data of a pointer event as widgets see it.
struct PointerEventData {
    glm::vec2 position{0.0f};
    int pointerId = 0;
};

enum class PointerEventType { PointerDown, Drag, PointerUp };

// Calls its entries' handlers on pointer down, drag and up over its object's rectangle.
class PointerEventTrigger : public Component {
  public:
    struct Entry {
        PointerEventType type;
        std::function<void(const PointerEventData&)> handler;
    };
    std::vector<Entry> entries;
    // Scene-bound entries: operations called with no argument (e.g. an on-screen pedal's press and release).
    OperationBinding onPointerDown;
    OperationBinding onPointerUp;

    void dispatch(PointerEventType type, const PointerEventData& data);
};

// Bool parameters driving simple tweens of the object's scale and anchored position. Each state names the
// parameter that selects it; the last state in `states` whose parameter is true wins. When no parameter is
// true the animator stays where the last selected state took it. Tweens run on unscaled time, so panels
// still open and close while the game is frozen. Enabling (activating the object) starts over: parameters
// cleared, the object at rest in the entry state.
class Animator : public Component {
  public:
    struct State {
        std::string parameter;
        glm::vec3 scale{1.0f};
        glm::vec2 offset{0.0f};  // added to the anchored position at rest
        float seconds = 0.2f;
        static void describeFields(RecordFields<State>& f);
    };
    std::vector<State> states;
    // Parameter of the state the object rests in before any parameter is set ("" rests at scale 1, no
    // offset).
    std::string entryState;

    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    const std::map<std::string, bool, std::less<>>& parameters() const { return parameters_; }

    // The tween's current values, applied by the layout on top of the object's own scale and position.
    glm::vec3 scale() const { return scale_; }
    glm::vec2 offset() const { return offset_; }
    // Parameter of the state the animator is heading for or rests in ("" for none).
    std::string currentState() const;
    bool inTransition() const { return elapsed_ < duration_; }

    // Advances the tween by `seconds` (called by the UI system once a frame).
    void step(float seconds);
    void onEnable() override;
    void onDisable() override;

  private:
    int selectedState() const;
    void restAt(int index);

    std::map<std::string, bool, std::less<>> parameters_;
    int target_ = -1;
    glm::vec3 scale_{1.0f};
    glm::vec2 offset_{0.0f};
    glm::vec3 fromScale_{1.0f};
    glm::vec2 fromOffset_{0.0f};
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
};

// A one-shot animation (a pop-up, a splash fading out): `restart()` plays it from its start. It runs on
// unscaled time; when it ends it calls `onFinished` (an animation event: the scene binds what should follow).
class OneShotAnimation : public Component {
  public:
    float seconds = 1.0f;
    std::string kind = "popup";  // "popup": scale up and fade out, for the renderer
    bool playOnEnable = false;
    OperationBinding onFinished;

    void restart() { elapsed_ = 0.0f, playing_ = true; }
    bool playing() const { return playing_; }
    float progress() const { return seconds > 0.0f ? elapsed_ / seconds : 1.0f; }
    void onEnable() override;
    Tick ticks() const override { return Tick::Update; }
    void onUpdate() override;

  private:
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
