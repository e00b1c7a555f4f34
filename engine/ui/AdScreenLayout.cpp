/*
 * Computes the rectangles of an ad screen from the screen size alone, plus position and UI scale
 * for banners, with y growing upwards.
 */
#include "engine/ui/AdScreenLayout.h"

#include <algorithm>

namespace engine {

ScreenRect AdScreenLayout::closeControl(glm::vec2 size) {
    // At 1280 x 720 the side is 79.2 and the margin 27.72, so x runs from 1173.08 to 1252.28.
    const float d = std::max(24.0f, std::min(size.x, size.y) * 0.11f);
    const float margin = d * 0.35f;
    return {{size.x - margin - d, size.y - margin - d}, {size.x - margin, size.y - margin}};
}

ScreenRect AdScreenLayout::card(glm::vec2 size) {
    const glm::vec2 half = size * glm::vec2(0.36f, 0.36f);
    const glm::vec2 c = size * 0.5f;
    return {c - half, c + half};
}

ScreenRect AdScreenLayout::banner(glm::vec2 size, std::string_view position, float uiScale) {
    const float unit = 2.0f * uiScale;  // pixels per dp
    const glm::vec2 b(std::min(320.0f * unit, size.x), 50.0f * unit);
    const bool top = position.find("top") != std::string_view::npos;
    const bool left = position.find("left") != std::string_view::npos;
    const bool right = position.find("right") != std::string_view::npos;
    // Without "left" or "right" the banner is centred: 640 wide on 1280 starts at 320.
    const float x = left ? 0.0f : right ? size.x - b.x : (size.x - b.x) * 0.5f;
    const float y = top ? size.y - b.y : 0.0f;
    return {{x, y}, {x + b.x, y + b.y}};
}

}  // namespace engine
