#pragma once

// A hidden offscreen window with a GL context and the renderer, for tests that draw; and the comparison
// of a drawn frame with a checked-in reference image.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/GlWindow.h"
#include "engine/image/ImageFile.h"

namespace gl_test {

// The references have this size too; after a change here compare() reports a full mismatch until
// they are rewritten.
inline constexpr int kWidth = 640;
inline constexpr int kHeight = 360;

inline void useOffscreenVideo() {
    // The last argument replaces a value already in the environment. SDL reads the variable when
    // its video part starts, so it must be set before that.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

inline std::unique_ptr<engine::sdl_gl::GlWindow> openWindow(
    engine::sdl_gl::GlProfile profile = engine::sdl_gl::GlProfile::Core33) {
    useOffscreenVideo();
    engine::sdl_gl::GlWindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    settings.profile = profile;
    std::string error;
    auto window = engine::sdl_gl::GlWindow::open(settings, error);
    // This failure does not stop the caller, which gets a null pointer and has to check it.
    EXPECT_TRUE(window) << error;
    return window;
}

struct Difference {
    double meanAbsolute = 0.0;  // per channel, 0..255
    double fractionOff = 0.0;   // pixels with a channel off by more than 24
};

inline Difference compare(const engine::RgbaImage& a, const engine::RgbaImage& b) {
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        d.meanAbsolute = 255.0;
        d.fractionOff = 1.0;
        return d;
    }
    long long total = 0;
    long long off = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
            total += diff;
            worst = std::max(worst, diff);
        }
        off += worst > 24 ? 1 : 0;
    }
    const double pixels = static_cast<double>(a.pixels.size() / 4);
    d.meanAbsolute = static_cast<double>(total) / (pixels * 3.0);
    d.fractionOff = static_cast<double>(off) / pixels;
    return d;
}

// Compares `actual` with references/NAME.png. CURBSIDE_UPDATE_REFERENCES=1 rewrites the reference
// instead; a mismatch leaves the drawn frame beside the build for a look.
inline void expectMatchesReference(const engine::RgbaImage& actual, const std::string& name) {
    const std::string reference =
        std::string(CURBSIDE_SOURCE_DIR) + "/tests/engine/backends/sdl_gl/references/" + name + ".png";
    std::string error;
    const char* update = std::getenv("CURBSIDE_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(engine::ImageFile::writePng(reference, actual, error)) << error;
        return;
    }
    engine::RgbaImage expected;
    ASSERT_TRUE(engine::ImageFile::readPng(reference, expected, error)) << error;
    const Difference d = compare(actual, expected);
    const bool close = d.meanAbsolute < 1.5 && d.fractionOff < 0.004;
    if (!close) {
        const std::string dir = std::string(CURBSIDE_BINARY_DIR) + "/window-test-output";
        std::filesystem::create_directories(dir);
        engine::ImageFile::writePng(dir + "/" + name + ".png", actual, error);
    }
    EXPECT_TRUE(close) << name << ": mean difference " << d.meanAbsolute << ", " << d.fractionOff * 100.0
                       << "% of pixels off; the drawn frame is in window-test-output/";
}

}  // namespace gl_test
