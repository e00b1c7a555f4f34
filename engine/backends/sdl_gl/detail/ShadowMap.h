#pragma once

#include <epoxy/gl.h>

namespace engine::sdl_gl {

// A depth texture seen from the sun, sampled with hardware comparison (2x2 filtered) for soft edges.
class ShadowMap {
  public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    // Binds the map as the render target and clears it.
    void beginPass() const;
    void bindTexture(int unit) const;

  private:
    int size_;
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
};

}  // namespace engine::sdl_gl
