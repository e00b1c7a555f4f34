#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>

namespace engine::sdl_gl {

// The minimap's still part: the level's unmoving things seen from straight above, drawn into a texture
// once and shown by every frame's map, which draws only what moves over it. The layer is drawn again only
// when what it shows changes (its `signature`: another level, an object shown or hidden or moved).
class MiniMapLayer {
  public:
    static constexpr int kSize = 512;

    MiniMapLayer() = default;
    ~MiniMapLayer();
    MiniMapLayer(const MiniMapLayer&) = delete;
    MiniMapLayer& operator=(const MiniMapLayer&) = delete;

    bool holds(std::uint64_t signature) const { return texture_ != 0 && signature_ == signature; }
    // Binds the layer's framebuffer (made on first use) and clears it to `background`: what is drawn next
    // becomes the layer for `signature`. The caller binds its own framebuffer again afterwards.
    void begin(std::uint64_t signature, const glm::vec3& background);
    GLuint texture() const { return texture_; }

  private:
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    GLuint depth_ = 0;
    std::uint64_t signature_ = 0;
};

}  // namespace engine::sdl_gl
