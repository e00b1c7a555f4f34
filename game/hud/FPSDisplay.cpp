#include "game/hud/FPSDisplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/UiComponents.h"

namespace game {
namespace {

constexpr float kNewestFrameWeight = 0.1f;

// The readout's numbers, written into caller buffers: the label's text is then assigned in place, so a
// steady frame allocates nothing. Rounded half away from zero, like the readout's number formats.
void tenths(float value, char* out, std::size_t size) {
    const long long t = std::llround(static_cast<double>(value) * 10.0);
    const long long whole = t / 10;
    std::snprintf(out, size, "%s%lld.%lld", t < 0 && whole == 0 ? "-" : "", whole, std::llabs(t % 10));
}

void whole(float value, char* out, std::size_t size) {
    if (!std::isfinite(value) || std::fabs(value) > 1e15f) {
        std::snprintf(out, size, "%s", std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity"));
        return;
    }
    std::snprintf(out, size, "%lld", std::llround(static_cast<double>(value)));
}

}  // namespace

void FPSDisplay::onUpdate() {
    // The wall-clock frame time: a frozen game still draws frames, so its rate stays finite.
    deltaTime += (engine().time().unscaledDeltaTime - deltaTime) * kNewestFrameWeight;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    if (text) {
        char ms[32], rate[32], line[80];
        tenths(msec, ms, sizeof ms);
        whole(fps, rate, sizeof rate);
        std::snprintf(line, sizeof line, "%s ms (%s fps)", ms, rate);
        text->text.assign(line);
    }
}

}  // namespace game
