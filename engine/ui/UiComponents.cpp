/*
 * Holds the behaviour of the widgets: clicks, slider changes and pointer events end in bound
 * operations or handlers, while the animations keep their own clocks. An enabled Animator is
 * registered with the UI system and advanced through step; OneShotAnimation advances itself in
 * onUpdate.
 */
#include "engine/ui/UiComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::click() {
    if (interactable) {
        onClick.invoke();
    }
}

void Slider::setValueWithoutNotify(float v) {
    // std::clamp needs its lower bound first, so the limits are sorted: a slider from 10 down to 0
    // works too.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    value = wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float old = value;
    setValueWithoutNotify(v);
    // Compared after clamping: setting 5 on a 0 to 1 slider already at 1 reports nothing.
    if (value != old && onValueChanged) {
        if (onValueChanged.passesSender) {
            onValueChanged.invokeWith(onValueChanged.info->kind == ArgKind::Float ? OperationArg(value)
                                                                                  : OperationArg(&object()));
        } else {
            onValueChanged.invoke();
        }
    }
}

void PointerEventTrigger::dispatch(PointerEventType type, const PointerEventData& data) {
    // Handlers may add entries: walk by index over the entries present when the event came.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].type == type && entries[i].handler) {
            // Called through a copy, because a handler that adds an entry can make the vector
            // reallocate and destroy the function being run.
            auto handler = entries[i].handler;
            handler(data);
        }
    }
    if (type == PointerEventType::PointerDown) {
        onPointerDown.invoke();
    } else if (type == PointerEventType::PointerUp) {
        onPointerUp.invoke();
    }
}

void Animator::setBool(const std::string& name, bool value) {
    parameters_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

std::string Animator::currentState() const {
    return target_ >= 0 && target_ < static_cast<int>(states.size())
               ? states[static_cast<std::size_t>(target_)].parameter
               : std::string();
}

int Animator::selectedState() const {
    // Walks backwards so that the last true state wins: with states 0 and 2 both true, 2 is
    // returned.
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
        if (getBool(states[static_cast<std::size_t>(i)].parameter)) {
            return i;
        }
    }
    return -1;
}

void Animator::restAt(int index) {
    target_ = index;
    const bool none = index < 0 || index >= static_cast<int>(states.size());
    scale_ = fromScale_ = none ? glm::vec3(1.0f) : states[static_cast<std::size_t>(index)].scale;
    offset_ = fromOffset_ = none ? glm::vec2(0.0f) : states[static_cast<std::size_t>(index)].offset;
    elapsed_ = duration_ = 0.0f;
}

void Animator::onEnable() {
    parameters_.clear();
    int entry = -1;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // No early exit, so of several states with this parameter the last is taken, as in
        // selectedState.
        if (!entryState.empty() && states[i].parameter == entryState) {
            entry = static_cast<int>(i);
        }
    }
    restAt(entry);
    engine().ui().addAnimator(*this);
}

void Animator::onDisable() {
    engine().ui().removeAnimator(*this);
}

void Animator::step(float seconds) {
    const int selected = selectedState();
    if (selected >= 0 && selected != target_) {
        // A new state: tween from wherever the object is now.
        target_ = selected;
        fromScale_ = scale_;
        fromOffset_ = offset_;
        elapsed_ = 0.0f;
        duration_ = std::max(0.0f, states[static_cast<std::size_t>(selected)].seconds);
    }
    if (target_ < 0) {
        return;
    }
    const State& s = states[static_cast<std::size_t>(target_)];
    elapsed_ = std::min(elapsed_ + seconds, duration_);
    // A tween of no length jumps straight to its end, which also avoids dividing by zero.
    // Otherwise 0.05 s into 0.2 s gives t = 0.25.
    const float t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
    scale_ = glm::mix(fromScale_, s.scale, t);
    offset_ = glm::mix(fromOffset_, s.offset, t);
}

void OneShotAnimation::onEnable() {
    if (playOnEnable) {
        restart();
    }
}

void OneShotAnimation::onUpdate() {
    if (!playing_) {
        return;
    }
    elapsed_ += engine().time().unscaledDeltaTime;
    if (elapsed_ >= seconds) {
        elapsed_ = seconds;
        // Cleared before the call, so an operation that calls restart() leaves the animation
        // playing.
        playing_ = false;
        onFinished.invoke();
    }
}

}  // namespace engine
