#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA image, rows top first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// PNG files for screenshots and test references.
class ImageFile {
  public:
    // False with `error` set when the file cannot be written.
    static bool writePng(const std::string& path, const RgbaImage& image, std::string& error);
    // False with `error` set when the file is missing or not an image.
    static bool readPng(const std::string& path, RgbaImage& image, std::string& error);
};

}  // namespace engine
