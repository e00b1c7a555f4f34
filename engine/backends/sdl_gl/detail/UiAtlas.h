#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine::sdl_gl {

// The one single-channel texture the UI samples: the glyphs of every font face and size, and the masks
// of the sprite shapes, packed on shelves. It grows (keeping everything where it lies) until it reaches
// its largest side; then additions fail until `clear`, which the painter calls between frames. Places
// are in texels, so that a growth leaves what refers to them valid.
class UiAtlas {
  public:
    static constexpr int kFirstSide = 256;
    static constexpr int kMaxSide = 2048;

    UiAtlas() = default;
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Copies a w x h image (rows bottom to top as given) into the atlas, a texel of space around it;
    // false when there is no room (nothing is placed, and `full` holds until `clear`).
    bool add(int w, int h, const unsigned char* pixels, glm::ivec2& at);
    // Forgets every place handed out; `generation` changes so that their holders know.
    void clear();
    bool full() const { return full_; }
    std::uint32_t generation() const { return generation_; }
    // The texture, made on first use.
    GLuint texture();
    int side() const { return side_; }

  private:
    void allocate(int side);

    GLuint texture_ = 0;
    int side_ = 0;
    std::vector<unsigned char> texels_;  // what the texture holds, to fill it again when it grows
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool full_ = false;
    std::uint32_t generation_ = 0;
};

}  // namespace engine::sdl_gl
