/*
 * Moves RGBA images between memory and PNG files through the stb libraries, four tightly packed
 * bytes per pixel both ways. Failures come back as false plus a message holding the path.
 */
#include "engine/image/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

bool ImageFile::writePng(const std::string& path, const RgbaImage& image, std::string& error) {
    // The writer reads width * height * 4 bytes through a bare pointer, so the buffer must match:
    // 2 by 2 needs exactly 16.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        error = "cannot write " + path + ": the image is empty";
        return false;
    }
    stbi_write_force_png_filter = 0;  // one filter for every row: about four times faster, same pixels
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ImageFile::readPng(const std::string& path, RgbaImage& image, std::string& error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The 4 forces RGBA whatever the file holds. On failure `image` keeps its old contents.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
