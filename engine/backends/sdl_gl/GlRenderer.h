#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/backends/sdl_gl/GlProfile.h"
#include "engine/backends/sdl_gl/SceneDrawer.h"
#include "engine/backends/sdl_gl/detail/AdScreenDrawer.h"
#include "engine/backends/sdl_gl/detail/Framebuffer.h"
#include "engine/backends/sdl_gl/detail/PassClock.h"
#include "engine/backends/sdl_gl/detail/UiDrawer.h"
#include "engine/backends/sdl_gl/detail/UiPainter.h"
#include "engine/host/FontFiles.h"
#include "engine/image/ImageFile.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/AdScreen.h"

namespace engine::sdl_gl {

// The engine's frame renderer on OpenGL: world, minimap, UI and ads, drawn into the game's own
// framebuffer. Needs a current GL context for its whole life. Throws std::runtime_error when a shader
// does not build.
class GlRenderer : public FrameRenderer {
  public:
    struct Settings {
        int shadowMapSize = 2048;
        FontFiles fonts;  // the host's (Host::fontFiles); without them no text is drawn
    };

    GlRenderer(Engine& engine, GlProfile profile, Settings settings);
    GlRenderer(Engine& engine, GlProfile profile) : GlRenderer(engine, profile, Settings{}) {}
    ~GlRenderer() override;

    // Size of the frames to draw, in pixels (the window's drawable).
    void setFrameSize(glm::ivec2 size) { frameSize_ = glm::max(size, glm::ivec2(1)); }
    // Frames straight into the window's own back buffer (its size), without the game's framebuffer and
    // the copy to the window: for runs that take no screenshot and draw at the window's size. Off by
    // default: capture() reads the game's framebuffer.
    void setDrawToWindow(bool on) { drawToWindow_ = on; }
    bool drawsToWindow() const { return drawToWindow_; }
    glm::ivec2 frameSize() const { return frameSize_; }
    // The share of the frame's pixels, per axis, at which the 3D view is drawn (0.1 to 1); below 1 the
    // view is drawn smaller and stretched smoothly under the UI, which keeps the frame's full size.
    void setWorldScale(float scale);
    float worldScale() const { return worldScale_; }
    void setAdScreens(AdScreenSource source) { adScreens_ = std::move(source); }

    void render(Engine& engine) override;

    const Framebuffer& framebuffer() const { return framebuffer_; }
    RgbaImage capture() const;
    std::size_t lastItemCount() const { return scene_.itemCount(); }
    // Draw calls and, when its timing is on, the time of each pass (for measurements).
    PassClock& passClock() { return clock_; }
    const SceneDrawer& sceneDrawer() const { return scene_; }

  private:
    glm::ivec2 frameSize_{1280, 720};
    bool drawToWindow_ = false;
    PassClock clock_;  // before the drawers, which count into it
    float worldScale_ = 1.0f;
    Framebuffer framebuffer_;
    Framebuffer worldFramebuffer_;
    SceneDrawer scene_;
    UiPainter painter_;
    UiDrawer ui_;
    AdScreenDrawer ads_;
    AdScreenSource adScreens_;
};

}  // namespace engine::sdl_gl
