#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/backends/sdl_gl/detail/UiPainter.h"
#include "engine/ui/AdScreen.h"

namespace engine::sdl_gl {

// Draws the sandbox ads over everything: a full-screen "Test Ad" card with its network's name, its
// format and a close control, and banner strips at their positions.
class AdScreenDrawer {
  public:
    explicit AdScreenDrawer(UiPainter& painter) : painter_(painter) {}
    // `uiScale` sizes the banners with the UI (see AdScreenLayout::banner).
    void draw(const std::vector<AdScreen>& screens, glm::ivec2 framebufferSize, float uiScale);

  private:
    void drawCard(const AdScreen& ad, glm::vec2 size);
    void drawBanner(const AdScreen& ad, glm::vec2 size, float uiScale);

    UiPainter& painter_;
};

}  // namespace engine::sdl_gl
