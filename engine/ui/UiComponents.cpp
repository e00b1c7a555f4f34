#include "engine/ui/UiComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

void Button::click() {
    if (interactable) {
        onClick.invoke();
    }
}

void Slider::setValueWithoutNotify(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    value = wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float old = value;
    setValueWithoutNotify(v);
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

void Animator::State::describeFields(RecordFields<State>& f) {
    f.field("parameter", &State::parameter)
        .field("scale", &State::scale)
        .field("offset", &State::offset)
        .field("seconds", &State::seconds);
}

void Animator::setBool(const std::string& name, bool value) { parameters_[name] = value; }

bool Animator::getBool(const std::string& name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second;
}

void OneShotAnimation::onUpdate() {
    if (!playing_) {
        return;
    }
    elapsed_ += engine().time().unscaledDeltaTime;
    if (elapsed_ >= seconds) {
        elapsed_ = seconds;
        playing_ = false;
    }
}

}  // namespace engine
