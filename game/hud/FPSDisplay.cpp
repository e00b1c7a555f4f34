#include "game/hud/FPSDisplay.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/UiComponents.h"

namespace game {
namespace {

constexpr float kNewestFrameWeight = 0.1f;

// The readout, written into a buffer with std::to_chars (the label's text is then assigned in place, so a
// steady frame allocates nothing). Numbers are rounded half away from zero, like the readout's formats.
class Line {
  public:
    Line& text(std::string_view t) {
        for (char c : t) {
            if (end_ < buffer_ + sizeof buffer_) {
                *end_++ = c;
            }
        }
        return *this;
    }
    Line& number(long long n) {
        end_ = std::to_chars(end_, buffer_ + sizeof buffer_, n).ptr;
        return *this;
    }
    Line& tenths(float value) {
        const long long t = std::llround(static_cast<double>(value) * 10.0);
        const long long whole = t / 10;
        return text(t < 0 && whole == 0 ? "-" : "").number(whole).text(".").number(std::llabs(t % 10));
    }
    Line& whole(float value) {
        if (!std::isfinite(value) || std::fabs(value) > 1e15f) {
            return text(std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity"));
        }
        return number(std::llround(static_cast<double>(value)));
    }
    std::string_view view() const { return {buffer_, static_cast<std::size_t>(end_ - buffer_)}; }

  private:
    char buffer_[80];
    char* end_ = buffer_;
};

}  // namespace

void FPSDisplay::onUpdate() {
    // The wall-clock frame time: a frozen game still draws frames, so its rate stays finite.
    deltaTime += (engine().time().unscaledDeltaTime - deltaTime) * kNewestFrameWeight;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    if (text) {
        Line line;
        line.tenths(msec).text(" ms (").whole(fps).text(" fps)");
        if (text->text != line.view()) {
            text->text.assign(line.view());
        }
    }
}

}  // namespace game
