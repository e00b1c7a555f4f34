/*
 * Draws a whole frame in a fixed order: the scene is collected, the 3D view goes into a band of
 * the frame, and the UI and ad screens are painted over it at full size. The target is the
 * window's own framebuffer or the game's, chosen anew each frame. When the world scale shrinks the
 * view, it takes a detour through a second framebuffer and is stretched into the band. The minimap
 * is handed to the UI as a callback, so it relies on the items collected earlier in the frame.
 */
#include "engine/backends/sdl_gl/GlRenderer.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine::sdl_gl {
namespace {

// A frame narrower than 4:3 (a phone held upright) shows the world as the UI shows its canvas: a
// landscape band across the middle, 16:9, with black above and below.
struct Band {
    glm::ivec2 origin{0};
    glm::ivec2 size{0};
};

// Integer maths decides the shape: 1080 by 1920 is narrower than 4:3, so the band is 607 pixels
// high (607.5 cut down) and starts at y 656. At 4:3 or wider the frame is returned whole.
Band worldBand(glm::ivec2 frame) {
    if (frame.x * 3 >= frame.y * 4) {
        return {glm::ivec2(0), frame};
    }
    const int height = std::max(1, frame.x * 9 / 16);
    return {glm::ivec2(0, (frame.y - height) / 2), glm::ivec2(frame.x, height)};
}

}  // namespace

GlRenderer::GlRenderer(Engine& engine, GlProfile profile, Settings settings)
    : scene_(profile, engine, clock_, SceneDrawer::Settings{settings.shadowMapSize}),
      painter_(
          profile, clock_,
          [&engine](const std::string& path) {
              engine.log().warning("renderer: cannot read the font " + path + "; its text is not drawn");
          },
          std::move(settings.fonts)),
      ui_(engine, painter_,
          [this](const MapView& map, const ScreenRect& rect) { scene_.drawMiniMap(map, rect, frameSize_); }),
      ads_(painter_) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::setWorldScale(float scale) {
    worldScale_ = std::clamp(scale, 0.1f, 1.0f);
}

void GlRenderer::render(Engine& engine) {
    clock_.beginFrame();
    if (drawToWindow_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, frameSize_.x, frameSize_.y);
    } else {
        framebuffer_.resize(frameSize_);
        framebuffer_.bind();
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.collect();
    clock_.mark("collect");
    const Band band = worldBand(frameSize_);
    // Drawn smaller (worldScale_ below 1), the world goes to its own target and is stretched into the band.
    const glm::ivec2 world =
        glm::max(glm::ivec2(glm::round(glm::vec2(band.size) * worldScale_)), glm::ivec2(1));
    const bool scaled = world != band.size;
    if (scaled) {
        worldFramebuffer_.resize(world);
        worldFramebuffer_.bind();
        // The clear colour set above still holds, so this target starts black too.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const glm::ivec2 origin = scaled ? glm::ivec2(0) : band.origin;
    // Taken from the band and not from the shrunken target, whose rounded size can be slightly off
    // in shape.
    const float aspect = static_cast<float>(band.size.x) / static_cast<float>(std::max(band.size.y, 1));
    if (auto camera = scene_.findCamera(aspect)) {
        scene_.drawWorld(*camera, world, origin);
    } else {
        scene_.drawSkyOnly(world, origin);
    }
    if (scaled) {
        if (drawToWindow_) {
            worldFramebuffer_.blitIntoWindow(band.origin, band.size);
        } else {
            worldFramebuffer_.blitInto(framebuffer_, band.origin, band.size);
        }
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Whatever size the world was drawn at, the UI needs the whole frame back.
    glViewport(0, 0, frameSize_.x, frameSize_.y);
    ui_.draw(frameSize_);
    clock_.mark("hud");
    if (adScreens_) {
        if (const std::vector<AdScreen> shown = adScreens_(); !shown.empty()) {
            ads_.draw(shown, frameSize_, engine.ui().screenScale());
        }
    }
    painter_.flush();
    clock_.mark("ads");
}

RgbaImage GlRenderer::capture() const {
    RgbaImage image;
    image.width = framebuffer_.size().x;
    image.height = framebuffer_.size().y;
    image.pixels = framebuffer_.readPixels();
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;  // the frame is opaque; blending leaves partial alpha behind
    }
    return image;
}

}  // namespace engine::sdl_gl
