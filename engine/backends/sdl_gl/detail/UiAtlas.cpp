/*
 * Packs single-channel images into one square texture and keeps the same texels in memory, so that
 * the texture can be refilled at a larger size. Images go left to right on shelves stacked from y
 * = 0; when none fits, the side doubles until the limit, after which additions fail until the
 * atlas is cleared. A current GL context is needed wherever the texture is touched.
 */
#include "engine/backends/sdl_gl/detail/UiAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::sdl_gl {

UiAtlas::~UiAtlas() {
    if (texture_) {
        glDeleteTextures(1, &texture_);
    }
}

GLuint UiAtlas::texture() {
    if (!texture_) {
        allocate(kFirstSide);
    }
    return texture_;
}

void UiAtlas::allocate(int side) {
    // The same texture object at the new size, so that what refers to it stays valid.
    if (!texture_) {
        glGenTextures(1, &texture_);
    }
    std::vector<unsigned char> grown(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    // Rows are copied one by one because the row length changes; the new space stays zero, so the
    // gaps between images sample as empty.
    for (int y = 0; y < side_; ++y) {
        std::memcpy(&grown[static_cast<std::size_t>(y * side)], &texels_[static_cast<std::size_t>(y * side_)],
                    static_cast<std::size_t>(side_));
    }
    texels_ = std::move(grown);
    side_ = side;
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes; GL's default alignment of 4 would misread widths that are not
    // a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, texels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool UiAtlas::add(int w, int h, const unsigned char* pixels, glm::ivec2& at) {
    // This sets the first side. With side_ still 0, the doubling below would stay at 0 and the
    // loop would not end.
    texture();
    if (full_ || w <= 0 || h <= 0 || w + 2 > kMaxSide || h + 2 > kMaxSide) {
        return false;  // (an image larger than the atlas can ever be leaves it usable)
    }
    // Shelves, a texel of space around each image (as a packed font leaves).
    for (;;) {
        // With a side of 256 and shelfX_ at 200, an image 60 wide needs 262 and so opens a new
        // shelf above the tallest image of this one.
        if (shelfX_ + w + 2 > side_) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfX_ + w + 2 <= side_ && shelfY_ + h + 2 <= side_) {
            break;
        }
        if (side_ >= kMaxSide) {
            // From here on even small images are refused until clear.
            full_ = true;
            return false;
        }
        allocate(side_ * 2);  // full: twice the side; what is there keeps its place
    }
    at = {shelfX_ + 1, shelfY_ + 1};
    // Only one texel is added, because neighbours share their gap: a 10 wide image at x = 1 covers
    // 1 to 10, and the next starts at 12.
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h + 1);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&texels_[static_cast<std::size_t>((at.y + y) * side_ + at.x)],
                    pixels + static_cast<std::size_t>(y * w), static_cast<std::size_t>(w));
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RED, GL_UNSIGNED_BYTE, pixels);
    return true;
}

void UiAtlas::clear() {
    // The side stays as large as it has grown; only the contents and the shelves start afresh.
    std::fill(texels_.begin(), texels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    ++generation_;
    if (texture_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, side_, side_, GL_RED, GL_UNSIGNED_BYTE, texels_.data());
    }
}

}  // namespace engine::sdl_gl
