#include "engine/render/MeshBuilder.h"

#include "engine/render/DecorMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr glm::vec4 kTyre{0.06f, 0.06f, 0.065f, 0.0f};
constexpr glm::vec4 kRim{0.72f, 0.73f, 0.75f, 0.0f};
constexpr glm::vec4 kGlass{0.12f, 0.17f, 0.22f, 0.0f};
constexpr glm::vec4 kHeadlight{1.0f, 0.97f, 0.85f, 0.0f};
constexpr glm::vec4 kTaillight{0.75f, 0.05f, 0.04f, 0.0f};
constexpr glm::vec4 kBumper{0.16f, 0.16f, 0.17f, 0.0f};
constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.95f, 0.0f};

// Point from the two in-plane coordinates and the coordinate along `axis`.
glm::vec3 fromPlane(const glm::vec2& p, int axis, float along) {
    switch (axis) {
        case 0:
            return {along, p.x, p.y};
        case 1:
            return {p.x, along, p.y};
        default:
            return {p.x, p.y, along};
    }
}

glm::vec3 axisVector(int axis) {
    glm::vec3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

void buildWheelInto(MeshBuilder& b, const glm::vec3& center, float radius, float width) {
    b.addCylinder(center, 0, radius, radius, width * 0.5f, 20, kTyre);
    const float side = center.x >= 0.0f ? 1.0f : -1.0f;
    b.addCylinder(center + glm::vec3(side * width * 0.5f, 0.0f, 0.0f), 0, radius * 0.62f, radius * 0.62f,
                  0.012f, 16, kRim);
}

// A body's side profile: where the cabin's glass meets the body at the back and the front, and where its
// roof ends, as fractions of the length from each end; and the belt line's height as a fraction of the
// height. A table of shapes, so each kind of vehicle reads apart from the others.
struct BodyStyle {
    std::string_view name;
    float rearBase;
    float frontBase;
    float roofFront;
    float roofRear;
    float belt;
};
constexpr BodyStyle kBodyStyles[] = {
    {"", 0.18f, 0.28f, 0.47f, 0.28f, 0.55f},           // saloon: a boot behind the cabin
    {"hatchback", 0.04f, 0.30f, 0.50f, 0.10f, 0.55f},  // a steep tail right behind the roof
    {"coupe", 0.14f, 0.32f, 0.55f, 0.36f, 0.58f},      // a low cabin sloping far back
    {"suv", 0.04f, 0.27f, 0.43f, 0.07f, 0.52f},        // a tall, boxy cabin to the tail
    {"van", 0.01f, 0.13f, 0.24f, 0.02f, 0.42f},        // cab-forward, one box the whole length
    {"pickup", 0.52f, 0.27f, 0.43f, 0.55f, 0.55f},     // a cab up front, the bed open behind
};

void buildCar(MeshBuilder& b, const glm::vec3& size, bool withWheels,
              const BodyStyle& style = kBodyStyles[0]) {
    const float w = size.x;
    const float h = size.y;
    const float l = size.z;
    const float bottom = -h * 0.5f;
    const float clearance = h * 0.12f;
    const float belt = bottom + h * style.belt;
    const float y0 = bottom + clearance;
    const float z0 = -l * 0.5f;
    const float z1 = l * 0.5f;
    const float nose = std::min(0.35f * (belt - y0), 0.3f);
    const float under = std::min(0.08f, 0.3f * (belt - y0));
    // Lower body: the side profile with rounded nose and tail, across the whole width.
    b.addPrism({{y0, z0 + under},
                {y0, z1 - under},
                {y0 + under, z1},
                {belt - nose, z1},
                {belt, z1 - nose * 1.6f},
                {belt, z0 + nose * 1.2f},
                {belt - nose, z0},
                {y0 + under, z0}},
               0, -w * 0.5f, w * 0.5f);
    // Cabin: glass all round under a roof in the body's colour.
    const float roof = h * 0.5f - h * 0.035f;
    const float cw = w * 0.43f;
    b.addPrism({{belt, z0 + l * style.rearBase},
                {belt, z1 - l * style.frontBase},
                {roof, z1 - l * style.roofFront},
                {roof, z0 + l * style.roofRear}},
               0, -cw, cw, kGlass);
    b.addPrism({{roof, z0 + l * (style.roofRear + 0.005f)},
                {roof, z1 - l * (style.roofFront + 0.005f)},
                {h * 0.5f, z1 - l * (style.roofFront + 0.02f)},
                {h * 0.5f, z0 + l * (style.roofRear + 0.02f)}},
               0, -cw * 0.97f, cw * 0.97f);
    // Lights and bumpers.
    const float lightY = belt - nose - 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (w * 0.5f - 0.28f);
        b.addBox({x - 0.2f, lightY, z1 - 0.02f}, {x + 0.2f, lightY + 0.1f, z1 + 0.01f}, kHeadlight);
        b.addBox({x - 0.2f, lightY, z0 - 0.01f}, {x + 0.2f, lightY + 0.1f, z0 + 0.02f}, kTaillight);
    }
    b.addBox({-w * 0.48f, y0 + 0.02f, z1 - 0.05f}, {w * 0.48f, y0 + 0.16f, z1 + 0.03f}, kBumper);
    b.addBox({-w * 0.48f, y0 + 0.02f, z0 - 0.03f}, {w * 0.48f, y0 + 0.16f, z0 + 0.05f}, kBumper);
    if (!withWheels) {
        return;
    }
    const float radius = std::min(0.22f * h, 0.2f * l);
    const float tyreWidth = 0.13f * w;
    const float axle = 0.31f * l;
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f}) {
            buildWheelInto(b, {side * (w * 0.5f - tyreWidth * 0.5f + 0.02f), bottom + radius, end * axle},
                           radius, tyreWidth);
        }
    }
}

void buildGate(MeshBuilder& b, const glm::vec3& size) {
    const float post = std::min(0.3f, size.x * 0.1f);
    const float beam = std::min(0.45f, size.y * 0.15f);
    const glm::vec3 half = size * 0.5f;
    const float depth = std::min(half.z, 0.2f);
    b.addBox({-half.x, -half.y, -depth}, {-half.x + post, half.y - beam, depth});
    b.addBox({half.x - post, -half.y, -depth}, {half.x, half.y - beam, depth});
    b.addBox({-half.x - 0.1f, half.y - beam, -depth - 0.05f}, {half.x + 0.1f, half.y, depth + 0.05f});
}

void buildBarrier(MeshBuilder& b, const glm::vec3& size) {
    const glm::vec3 half = size * 0.5f;
    const float leg = std::min(0.08f, size.x * 0.1f);
    const float depth = std::min(half.z, 0.06f);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (half.x - leg * 1.5f);
        b.addBox({x - leg * 0.5f, -half.y, -half.z}, {x + leg * 0.5f, half.y * 0.4f, half.z}, kWhite);
    }
    b.addBox({-half.x, half.y * 0.4f - size.y * 0.02f, -depth}, {half.x, half.y, depth});
    b.addBox({-half.x, -half.y * 0.35f, -depth}, {half.x, -half.y * 0.05f, depth});
}

void buildCone(MeshBuilder& b) {
    b.addBox({-0.5f, -0.5f, -0.5f}, {0.5f, -0.44f, 0.5f}, kBumper);
    b.addCylinder({0.0f, -0.25f, 0.0f}, 1, 0.38f, 0.27f, 0.19f, 18, MeshBuilder::kMaterial, false);
    b.addCylinder({0.0f, 0.02f, 0.0f}, 1, 0.27f, 0.2f, 0.08f, 18, kWhite, false);
    b.addCylinder({0.0f, 0.29f, 0.0f}, 1, 0.2f, 0.05f, 0.21f, 18, MeshBuilder::kMaterial, true);
}

void buildArrow(MeshBuilder& b) {
    b.addPrism({{-0.17f, -0.5f}, {0.17f, -0.5f}, {0.17f, 0.02f}, {-0.17f, 0.02f}}, 1, -0.5f, 0.5f);
    b.addPrism({{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}}, 1, -0.5f, 0.5f);
}

using Maker = std::function<void(MeshBuilder&, const glm::vec3& size, MeshData& out)>;

const std::vector<std::pair<std::string_view, Maker>>& makers() {
    static const std::vector<std::pair<std::string_view, Maker>> table = {
        {"box",
         [](MeshBuilder& b, const glm::vec3&, MeshData&) { b.addBox(glm::vec3(-0.5f), glm::vec3(0.5f)); }},
        {"plane",
         [](MeshBuilder& b, const glm::vec3&, MeshData&) {
             b.addQuad({-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f});
         }},
        {"cylinder", [](MeshBuilder& b, const glm::vec3&,
                        MeshData&) { b.addCylinder(glm::vec3(0.0f), 1, 0.5f, 0.5f, 0.5f, 24); }},
        {"sphere",
         [](MeshBuilder& b, const glm::vec3&, MeshData&) { b.addSphere(glm::vec3(0.0f), 0.5f, 10, 16); }},
        {"cone", [](MeshBuilder& b, const glm::vec3&, MeshData&) { buildCone(b); }},
        {"arrow", [](MeshBuilder& b, const glm::vec3&, MeshData&) { buildArrow(b); }},
        {"ramp",
         [](MeshBuilder& b, const glm::vec3&, MeshData&) {
             b.addPrism({{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}, 0, -0.5f, 0.5f);
         }},
        {"wheel",
         [](MeshBuilder& b, const glm::vec3&, MeshData&) {
             b.addCylinder(glm::vec3(0.0f), 0, 0.5f, 0.5f, 0.44f, 20, kTyre);
             b.addCylinder({0.47f, 0.0f, 0.0f}, 0, 0.31f, 0.31f, 0.03f, 16, MeshBuilder::kMaterial);
             b.addCylinder({-0.47f, 0.0f, 0.0f}, 0, 0.31f, 0.31f, 0.03f, 16, MeshBuilder::kMaterial);
         }},
        {"car",
         [](MeshBuilder& b, const glm::vec3& s, MeshData& out) {
             buildCar(b, s, true);
             out.metric = true;
         }},
        {"carbody",
         [](MeshBuilder& b, const glm::vec3& s, MeshData& out) {
             buildCar(b, s, false);
             out.metric = true;
         }},
        {"gate",
         [](MeshBuilder& b, const glm::vec3& s, MeshData& out) {
             buildGate(b, s);
             out.metric = true;
         }},
        {"barrier",
         [](MeshBuilder& b, const glm::vec3& s, MeshData& out) {
             buildBarrier(b, s);
             out.metric = true;
         }},
    };
    return table;
}

const Maker* findMaker(std::string_view name) {
    for (const auto& [n, maker] : makers()) {
        if (n == name) {
            return &maker;
        }
    }
    return nullptr;
}

// "carbody_STYLE" (and "car_STYLE", with wheels): a car body of one of the styles above.
const BodyStyle* findBodyStyle(std::string_view name, bool& withWheels) {
    for (const auto& [prefix, wheels] :
         {std::pair{std::string_view("carbody_"), false}, std::pair{std::string_view("car_"), true}}) {
        if (name.starts_with(prefix)) {
            for (const BodyStyle& style : kBodyStyles) {
                if (!style.name.empty() && name.substr(prefix.size()) == style.name) {
                    withWheels = wheels;
                    return &style;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

bool MeshBuilder::isKnown(std::string_view name) {
    bool wheels = false;
    return findMaker(name) != nullptr || findBodyStyle(name, wheels) != nullptr || DecorMeshes::isKnown(name);
}

bool MeshBuilder::build(std::string_view name, const glm::vec3& size, MeshData& out) {
    if (DecorMeshes::build(name, size, out)) {
        return true;
    }
    out = MeshData{};
    MeshBuilder b(out);
    bool wheels = false;
    if (const BodyStyle* style = findBodyStyle(name, wheels)) {
        buildCar(b, glm::max(size, glm::vec3(0.01f)), wheels, *style);
        out.metric = true;
        return true;
    }
    const Maker* maker = findMaker(name);
    (maker ? *maker : *findMaker("box"))(b, glm::max(size, glm::vec3(0.01f)), out);
    return maker != nullptr;
}

std::uint32_t MeshBuilder::vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& tint) {
    out_.vertices.push_back({p, n, tint});
    return static_cast<std::uint32_t>(out_.vertices.size() - 1);
}

void MeshBuilder::addPolygon(const std::vector<glm::vec3>& points, const glm::vec3& normal,
                             const glm::vec4& tint) {
    std::vector<std::uint32_t> ids;
    ids.reserve(points.size());
    for (const auto& p : points) {
        ids.push_back(vertex(p, normal, tint));
    }
    const bool flip = glm::dot(glm::cross(points[1] - points[0], points[2] - points[0]), normal) < 0.0f;
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
        flip ? triangle(ids[0], ids[i + 1], ids[i]) : triangle(ids[0], ids[i], ids[i + 1]);
    }
}

void MeshBuilder::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                          const glm::vec4& tint) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    addPolygon({a, b, c, d}, n, tint);
}

void MeshBuilder::addBox(const glm::vec3& min, const glm::vec3& max, const glm::vec4& tint) {
    addPrism({{min.x, min.z}, {max.x, min.z}, {max.x, max.z}, {min.x, max.z}}, 1, min.y, max.y, tint);
}

void MeshBuilder::addPrism(const std::vector<glm::vec2>& polygon, int axis, float from, float to,
                           const glm::vec4& tint) {
    glm::vec2 centroid(0.0f);
    for (const auto& p : polygon) {
        centroid += p;
    }
    centroid /= static_cast<float>(polygon.size());
    const glm::vec3 along = axisVector(axis);
    std::vector<glm::vec3> low;
    std::vector<glm::vec3> high;
    for (const auto& p : polygon) {
        low.push_back(fromPlane(p, axis, from));
        high.push_back(fromPlane(p, axis, to));
    }
    addPolygon(low, -along, tint);
    addPolygon(high, along, tint);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const std::size_t j = (i + 1) % polygon.size();
        const glm::vec2 edge = polygon[j] - polygon[i];
        glm::vec2 n2(edge.y, -edge.x);
        if (glm::dot(n2, (polygon[i] + polygon[j]) * 0.5f - centroid) < 0.0f) {
            n2 = -n2;
        }
        const glm::vec3 n = glm::normalize(fromPlane(n2, axis, 0.0f));
        addPolygon({low[i], low[j], high[j], high[i]}, n, tint);
    }
}

void MeshBuilder::addCylinder(const glm::vec3& center, int axis, float radiusFrom, float radiusTo,
                              float halfLength, int segments, const glm::vec4& tint, bool caps) {
    const glm::vec3 along = axisVector(axis);
    const float slope = radiusFrom - radiusTo;
    std::vector<glm::vec3> ringLow;
    std::vector<glm::vec3> ringHigh;
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 radial = fromPlane({std::cos(a), std::sin(a)}, axis, 0.0f);
        const glm::vec3 n = glm::normalize(radial * (2.0f * halfLength) + along * slope);
        const glm::vec3 lo = center - along * halfLength + radial * radiusFrom;
        const glm::vec3 hi = center + along * halfLength + radial * radiusTo;
        const std::uint32_t base = vertex(lo, n, tint);
        vertex(hi, n, tint);
        if (i > 0) {
            const std::uint32_t a0 = base - 2;
            const std::uint32_t a1 = base - 1;
            const glm::vec3 faceNormal = glm::cross(out_.vertices[base].position - out_.vertices[a0].position,
                                                    out_.vertices[a1].position - out_.vertices[a0].position);
            const bool flip = glm::dot(faceNormal, n) < 0.0f;
            flip ? triangle(a0, a1, base) : triangle(a0, base, a1);
            flip ? triangle(a1, base + 1, base) : triangle(a1, base, base + 1);
        }
        if (i < segments) {
            ringLow.push_back(lo);
            ringHigh.push_back(hi);
        }
    }
    if (caps) {
        if (radiusFrom > 0.0f) {
            addPolygon(ringLow, -along, tint);
        }
        if (radiusTo > 0.0f) {
            addPolygon(ringHigh, along, tint);
        }
    }
}

void MeshBuilder::addSphere(const glm::vec3& center, float radius, int rings, int segments,
                            const glm::vec4& tint) {
    const auto first = static_cast<std::uint32_t>(out_.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
            vertex(center + n * radius, n, tint);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + r * stride + s;
            const std::uint32_t b = a + stride;
            // Rings run from the top down and segments anticlockwise seen from above: this order faces out.
            triangle(a, a + 1, b);
            triangle(a + 1, b + 1, b);
        }
    }
}

}  // namespace engine
