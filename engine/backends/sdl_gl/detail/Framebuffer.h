#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::sdl_gl {

// The game's own colour + depth target. Every frame is drawn here and then copied to the window, so a
// screenshot reads the same pixels whatever the window system does.
class Framebuffer {
  public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // (Re)allocates when the size changes.
    void resize(glm::ivec2 size);
    glm::ivec2 size() const { return size_; }
    void bind() const;
    // Copies the image to the window's framebuffer, scaled to `windowSize`.
    void blitToWindow(glm::ivec2 windowSize) const;
    // Copies the image into the rectangle `origin`, `size` of `target`, scaled smoothly; `target` is bound
    // afterwards.
    void blitInto(const Framebuffer& target, glm::ivec2 origin, glm::ivec2 size) const;
    // The same into the window's framebuffer, which is bound afterwards.
    void blitIntoWindow(glm::ivec2 origin, glm::ivec2 size) const;
    // RGBA rows, top row first.
    std::vector<std::uint8_t> readPixels() const;

  private:
    void release();
    void blit(GLuint target, glm::ivec2 origin, glm::ivec2 size) const;

    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine::sdl_gl
