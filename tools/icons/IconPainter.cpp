// Draws the game's icon: a car parked between two bay lines on asphalt, under a parking sign. The shapes
// are one table, rasterised at each size with 4x4 supersampling (PNG) and written once as SVG, so every
// size of the icon theme comes from the same drawing.
//
// usage: curbside_icon_painter OUT_DIR SIZE... -> OUT_DIR/SIZE.png for each size, OUT_DIR/icon.svg

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r, g, b, a;
};

// A rounded rectangle (or a circle: half-size equal to the radius) in a 0..1 square, y down.
struct Shape {
    float cx, cy;  // centre
    float hw, hh;  // half width, half height
    float radius;  // corner radius
    Colour colour;
};

constexpr Colour kAsphalt{0.20f, 0.22f, 0.25f, 1.0f};
constexpr Colour kPaint{0.95f, 0.95f, 0.92f, 1.0f};
constexpr Colour kCar{0.85f, 0.16f, 0.14f, 1.0f};
constexpr Colour kGlass{0.16f, 0.22f, 0.32f, 1.0f};
constexpr Colour kSign{0.12f, 0.38f, 0.85f, 1.0f};

// Drawn in order, later over earlier.
const std::array<Shape, 11> kShapes{{
    {0.50f, 0.50f, 0.47f, 0.47f, 0.16f, kAsphalt},  // tile
    {0.24f, 0.60f, 0.025f, 0.30f, 0.02f, kPaint},   // left bay line
    {0.76f, 0.60f, 0.025f, 0.30f, 0.02f, kPaint},   // right bay line
    {0.50f, 0.885f, 0.285f, 0.02f, 0.02f, kPaint},  // bay end line
    {0.50f, 0.62f, 0.15f, 0.24f, 0.07f, kCar},      // body
    {0.50f, 0.50f, 0.115f, 0.05f, 0.03f, kGlass},   // windscreen
    {0.50f, 0.76f, 0.115f, 0.035f, 0.02f, kGlass},  // rear window
    {0.375f, 0.63f, 0.014f, 0.07f, 0.01f, kGlass},  // left side window
    {0.625f, 0.63f, 0.014f, 0.07f, 0.01f, kGlass},  // right side window
    {0.50f, 0.22f, 0.13f, 0.13f, 0.13f, kSign},     // sign disc
    {0.50f, 0.22f, 0.10f, 0.10f, 0.10f, kPaint},    // sign face
}};

// The letter P on the sign: a stem and a bowl, in sign colour over the white disc.
const std::array<Shape, 3> kLetter{{
    {0.465f, 0.22f, 0.022f, 0.07f, 0.01f, kSign},
    {0.51f, 0.19f, 0.05f, 0.04f, 0.04f, kSign},
    {0.51f, 0.19f, 0.022f, 0.016f, 0.016f, kPaint},
}};

float roundedBoxDistance(const Shape& s, float x, float y) {
    const float qx = std::fabs(x - s.cx) - (s.hw - s.radius);
    const float qy = std::fabs(y - s.cy) - (s.hh - s.radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - s.radius;
}

Colour over(Colour dst, Colour src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) {
        return {0, 0, 0, 0};
    }
    auto mix = [&](float d, float s) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(dst.r, src.r), mix(dst.g, src.g), mix(dst.b, src.b), a};
}

Colour sample(float x, float y) {
    Colour c{0, 0, 0, 0};
    auto paint = [&](const Shape& s) {
        if (roundedBoxDistance(s, x, y) <= 0) {
            c = over(c, s.colour);
        }
    };
    std::for_each(kShapes.begin(), kShapes.end(), paint);
    std::for_each(kLetter.begin(), kLetter.end(), paint);
    return c;
}

bool writePng(const std::string& path, int size) {
    constexpr int kSub = 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const Colour c =
                        sample((px + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            unsigned char* p = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            auto channel = [&](float premultiplied) {
                return static_cast<unsigned char>(std::lround(a > 0 ? 255 * premultiplied / a : 0));
            };
            p[0] = channel(r);
            p[1] = channel(g);
            p[2] = channel(b);
            p[3] = static_cast<unsigned char>(std::lround(255 * a / (kSub * kSub)));
        }
    }
    return stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4) != 0;
}

std::string hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

bool writeSvg(const std::string& path) {
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 1 1\">\n";
    auto rect = [&](const Shape& s) {
        out << "  <rect x=\"" << s.cx - s.hw << "\" y=\"" << s.cy - s.hh << "\" width=\"" << 2 * s.hw
            << "\" height=\"" << 2 * s.hh << "\" rx=\"" << s.radius << "\" fill=\"" << hex(s.colour)
            << "\"/>\n";
    };
    std::for_each(kShapes.begin(), kShapes.end(), rect);
    std::for_each(kLetter.begin(), kLetter.end(), rect);
    out << "</svg>\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "%s: size '%s' is not between 8 and 1024\n", argv[0], argv[i]);
            return 2;
        }
        if (!writePng(dir + "/" + std::to_string(size) + ".png", size)) {
            std::fprintf(stderr, "%s: cannot write %s/%d.png\n", argv[0], dir.c_str(), size);
            return 1;
        }
    }
    if (!writeSvg(dir + "/icon.svg")) {
        std::fprintf(stderr, "%s: cannot write %s/icon.svg\n", argv[0], dir.c_str());
        return 1;
    }
    return 0;
}
