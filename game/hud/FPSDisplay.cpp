#include "game/hud/FPSDisplay.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/UiComponents.h"

namespace game {
namespace {

constexpr float kNewestFrameWeight = 0.1f;

// Rounded half away from zero, like the readout's number formats.
std::string tenths(float value) {
    const long long t = std::llround(static_cast<double>(value) * 10.0);
    const long long whole = t / 10;
    const long long tenth = std::llabs(t % 10);
    return (t < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(tenth);
}

std::string whole(float value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e15f) {
        return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    }
    return std::to_string(std::llround(static_cast<double>(value)));
}

}  // namespace

void FPSDisplay::onUpdate() {
    // The wall-clock frame time: a frozen game still draws frames, so its rate stays finite.
    deltaTime += (engine().time().unscaledDeltaTime - deltaTime) * kNewestFrameWeight;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    if (text) {
        text->text = tenths(msec) + " ms (" + whole(fps) + " fps)";
    }
}

}  // namespace game
