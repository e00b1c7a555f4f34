/*
 * Draws a frame in layers, each over the last: the world or just the sky, then the UI, then ads.
 * The UI calls back into the scene drawer for minimaps while it draws, so the scene is collected
 * first. The result stays in the offscreen framebuffer, from which it can be captured.
 */
#include "engine/backends/sdl_gl/GlRenderer.h"

#include "engine/Engine.h"

namespace engine::sdl_gl {

GlRenderer::GlRenderer(Engine& engine, GlProfile profile, Settings settings)
    : scene_(profile, engine, SceneDrawer::Settings{settings.shadowMapSize}),
      painter_(profile,
               [&engine](const std::string& path) {
                   engine.log().warning("renderer: cannot read the font " + path + "; its text is not drawn");
               }),
      ui_(engine, painter_,
          [this](const MapView& map, const ScreenRect& rect) {
              scene_.drawMiniMap(map, rect, framebuffer_.size());
          }),
      ads_(painter_) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::render(Engine& engine) {
    framebuffer_.resize(frameSize_);
    framebuffer_.bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.collect();
    // The frame size setter keeps both sides at one or more, so this never divides by zero.
    const float aspect = static_cast<float>(frameSize_.x) / static_cast<float>(frameSize_.y);
    if (auto camera = scene_.findCamera(aspect)) {
        scene_.drawWorld(*camera, frameSize_);
    } else {
        scene_.drawSkyOnly(frameSize_);
    }
    ui_.draw(frameSize_);
    // An unset source is an empty function, and calling that would throw.
    if (adScreens_) {
        if (const std::vector<AdScreen> shown = adScreens_(); !shown.empty()) {
            ads_.draw(shown, frameSize_, engine.ui().screenScale());
        }
    }
}

RgbaImage GlRenderer::capture() const {
    RgbaImage image;
    // Uses the framebuffer's size, since the requested frame size may have changed after the last
    // render.
    image.width = framebuffer_.size().x;
    image.height = framebuffer_.size().y;
    image.pixels = framebuffer_.readPixels();
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;  // the frame is opaque; blending leaves partial alpha behind
    }
    return image;
}

}  // namespace engine::sdl_gl
