/*
 * Keeps an off-screen colour and depth target in renderbuffers and gets its picture out by blit or
 * read-back. resize() has to come before the first bind(), because until then the framebuffer name
 * is 0, which means the window. The copying methods share blit() and differ in which framebuffer
 * they leave bound.
 */
#include "engine/backends/sdl_gl/detail/Framebuffer.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl_gl {

Framebuffer::~Framebuffer() {
    release();
}

void Framebuffer::release() {
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    // Zeroed so that a later release, from resize() or the destructor, does not delete the same
    // names twice.
    fbo_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void Framebuffer::resize(glm::ivec2 size) {
    // At least 1 by 1: an attachment with a zero side would leave the framebuffer incomplete.
    size = glm::max(size, glm::ivec2(1));
    if (size == size_ && fbo_) {
        return;
    }
    // The old image is lost on a change of size, and the new framebuffer is left bound with
    // undefined contents.
    release();
    size_ = size;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_.x, size_.y);
}

void Framebuffer::blitToWindow(glm::ivec2 windowSize) const {
    blit(0, glm::ivec2(0), windowSize);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void Framebuffer::blitInto(const Framebuffer& target, glm::ivec2 origin, glm::ivec2 size) const {
    blit(target.fbo_, origin, size);
    // Also sets the viewport to the whole of `target`, not to the rectangle just filled.
    target.bind();
}

void Framebuffer::blitIntoWindow(glm::ivec2 origin, glm::ivec2 size) const {
    blit(0, origin, size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Framebuffer::blit(GLuint target, glm::ivec2 origin, glm::ivec2 size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Equal sizes are copied pixel for pixel; 1280x720 into 640x360 is filtered instead. Depth is
    // not copied, and GL would refuse it with a linear filter.
    glBlitFramebuffer(0, 0, size_.x, size_.y, origin.x, origin.y, origin.x + size.x, origin.y + size.y,
                      GL_COLOR_BUFFER_BIT, size_ == size ? GL_NEAREST : GL_LINEAR);
}

std::vector<std::uint8_t> Framebuffer::readPixels() const {
    const auto w = static_cast<std::size_t>(size_.x);
    const auto h = static_cast<std::size_t>(size_.y);
    std::vector<std::uint8_t> raw(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    std::vector<std::uint8_t> flipped(raw.size());
    for (std::size_t y = 0; y < h; ++y) {
        // GL returns the bottom row first. With h = 3, output row 0 comes from raw row 2, row 1
        // from row 1 and row 2 from row 0.
        std::memcpy(&flipped[y * w * 4], &raw[(h - 1 - y) * w * 4], w * 4);
    }
    return flipped;
}

}  // namespace engine::sdl_gl
