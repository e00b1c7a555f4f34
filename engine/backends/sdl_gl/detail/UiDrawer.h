#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/backends/sdl_gl/detail/UiPainter.h"

namespace engine {
class Engine;
class MapView;
class SceneObject;
}  // namespace engine

namespace engine::sdl_gl {

// Draws the UI system's draw list back to front (canvases by sort order, each in tree order): images with
// their sprites and fills, texts, sliders, buttons' pressed and disabled looks, pop-up animations, and
// the minimap where its object sits in the list (so dialogs cover it).
class UiDrawer {
  public:
    using MiniMapPass = std::function<void(const MapView&, const ScreenRect&)>;

    UiDrawer(Engine& engine, UiPainter& painter, MiniMapPass miniMapPass);
    void draw(glm::ivec2 framebufferSize);

  private:
    // False when the object sits in a pop-up that is not playing; else multiplies in the pop-ups' fade.
    static bool popupAlpha(const SceneObject& object, float& alpha);
    void drawItem(SceneObject& object, ScreenRect rect, float alpha);
    void drawImage(SceneObject& object, const ScreenRect& rect, float alpha, glm::vec2 maskSize);
    void drawText(SceneObject& object, const ScreenRect& rect, float alpha);
    void drawSlider(SceneObject& object, const ScreenRect& rect, float alpha);
    void drawMiniMap(const MapView& map, const ScreenRect& rect, float alpha);

    Engine& engine_;
    UiPainter& painter_;
    MiniMapPass miniMapPass_;
    glm::ivec2 framebufferSize_{0};
};

}  // namespace engine::sdl_gl
