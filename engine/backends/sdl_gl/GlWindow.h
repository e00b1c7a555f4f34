#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/backends/sdl_gl/GlProfile.h"

struct SDL_Window;

namespace engine::sdl_gl {

struct GlWindowSettings {
    std::string title = "Curbside";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool resizable = true;
    GlProfile profile = GlProfile::Core33;
};

// An SDL window with a current OpenGL context. Holds a reference on SDL's video subsystem while it lives.
class GlWindow {
  public:
    // Returns null and fills `error` with one line when no window or context can be made.
    static std::unique_ptr<GlWindow> open(const GlWindowSettings& settings, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    GlProfile profile() const { return profile_; }
    // Size of the drawable in pixels (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void swap();

  private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlProfile profile_ = GlProfile::Core33;
};

}  // namespace engine::sdl_gl
