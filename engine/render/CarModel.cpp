#include "engine/render/CarModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

constexpr glm::vec4 kBody = MeshBuilder::kMaterial;
constexpr glm::vec4 kTyre{0.07f, 0.07f, 0.075f, 0.0f};
constexpr glm::vec4 kTyreInside{0.03f, 0.03f, 0.035f, 0.0f};
constexpr glm::vec4 kRim{0.72f, 0.73f, 0.75f, 0.0f};
constexpr glm::vec4 kHub{0.32f, 0.33f, 0.35f, 0.0f};
constexpr glm::vec4 kWell{0.03f, 0.03f, 0.035f, 0.0f};
constexpr glm::vec4 kGlassLow{0.04f, 0.06f, 0.09f, 0.0f};   // the glass darkens towards the body ...
constexpr glm::vec4 kGlassHigh{0.30f, 0.40f, 0.52f, 0.0f};  // ... and mirrors the sky near the roof
constexpr glm::vec4 kTrim{0.13f, 0.13f, 0.14f, 0.0f};
constexpr glm::vec4 kGrille{0.06f, 0.06f, 0.07f, 0.0f};
constexpr glm::vec4 kPlate{0.93f, 0.92f, 0.86f, 0.0f};
constexpr glm::vec4 kBed{0.08f, 0.08f, 0.09f, 0.0f};
// Lenses while their lamp is off; the lit look is the lamp group's material, drawn over them.
constexpr glm::vec4 kHeadLens{0.92f, 0.92f, 0.86f, 0.0f};
constexpr glm::vec4 kTailLens{0.30f, 0.03f, 0.03f, 0.0f};
constexpr glm::vec4 kReverseLens{0.38f, 0.38f, 0.40f, 0.0f};
constexpr glm::vec4 kIndicatorLens{0.45f, 0.25f, 0.04f, 0.0f};

// A body's side profile: where the cabin's glass meets the body at the back and the front, and where its
// roof ends, as fractions of the length from each end; the belt line's height as a fraction of the
// height; and whether an open bed stands behind the cab.
struct BodyStyle {
    std::string_view name;
    float rearBase;
    float frontBase;
    float roofFront;
    float roofRear;
    float belt;
    bool bed = false;
    bool cargo = false;  // panels instead of glass behind the front doors
};
constexpr BodyStyle kBodyStyles[] = {
    {"", 0.18f, 0.28f, 0.47f, 0.28f, 0.55f},                  // saloon: a boot behind the cabin
    {"hatchback", 0.04f, 0.30f, 0.50f, 0.10f, 0.55f},         // a steep tail right behind the roof
    {"coupe", 0.14f, 0.32f, 0.55f, 0.36f, 0.58f},             // a low cabin sloping far back
    {"suv", 0.04f, 0.27f, 0.43f, 0.07f, 0.52f},               // a tall, boxy cabin to the tail
    {"van", 0.01f, 0.13f, 0.24f, 0.02f, 0.42f, false, true},  // cab-forward, one box the whole length
    {"pickup", 0.52f, 0.27f, 0.36f, 0.53f, 0.55f, true},      // a cab up front, the bed open behind
};

enum class Lens { Head, Tail, Reverse, Indicator };

// Where the parts of one car stand, from its size and style.
struct Frame {
    float w, h, l;
    float bottom, y0, belt, roof, top;
    float z0, z1;
    float nose, under, bevel;
    float lightY;
    float wheelRadius, tyreWidth, axle;

    Frame(const glm::vec3& size, const BodyStyle& s)
        : w(size.x),
          h(size.y),
          l(size.z),
          bottom(-size.y * 0.5f),
          y0(bottom + size.y * 0.12f),
          belt(bottom + size.y * s.belt),
          roof(size.y * 0.5f - size.y * 0.035f),
          top(size.y * 0.5f),
          z0(-size.z * 0.5f),
          z1(size.z * 0.5f),
          nose(std::min(0.35f * (belt - y0), 0.3f)),
          under(std::min(0.08f, 0.3f * (belt - y0))),
          bevel(std::min(0.07f, 0.05f * size.x)),
          lightY(belt - nose - 0.12f),
          wheelRadius(std::min(0.22f * size.y, 0.2f * size.z)),
          tyreWidth(0.13f * size.x),
          axle(0.31f * size.z) {}
};

// A polygon scaled towards its centroid so it stands `inset` inside its extent on each side.
std::vector<glm::vec2> insetRing(const std::vector<glm::vec2>& ring, float insetX, float insetY) {
    glm::vec2 lo = ring.front();
    glm::vec2 hi = lo;
    for (const auto& p : ring) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 c = (lo + hi) * 0.5f;
    const glm::vec2 half = glm::max((hi - lo) * 0.5f, glm::vec2(1e-4f));
    const glm::vec2 scale = glm::max(glm::vec2(0.05f), (half - glm::vec2(insetX, insetY)) / half);
    std::vector<glm::vec2> out;
    out.reserve(ring.size());
    for (const auto& p : ring) {
        out.push_back(c + (p - c) * scale);
    }
    return out;
}

// A rectangle in a plane with its corners cut by `cut`, counter-clockwise from the low corner.
std::vector<glm::vec2> cutRect(float x0, float y0, float x1, float y1, float cut) {
    return {{x0 + cut, y0}, {x1 - cut, y0}, {x1, y0 + cut}, {x1, y1 - cut},
            {x1 - cut, y1}, {x0 + cut, y1}, {x0, y1 - cut}, {x0, y0 + cut}};
}

// A bevelled solid across x from `x0` to `x1`: the (y,z) profile full inside, inset at both ends.
void bevelledAcrossX(MeshBuilder& b, const std::vector<glm::vec2>& profile, float x0, float x1, float bevel,
                     const glm::vec4& tint) {
    const auto inset = insetRing(profile, bevel, bevel);
    b.addLoft({inset, profile, profile, inset}, {x0, x0 + bevel, x1 - bevel, x1}, 0,
              {tint, tint, tint, tint});
}

void addLowerBody(MeshBuilder& b, const Frame& f) {
    const std::vector<glm::vec2> profile = {{f.y0, f.z0 + f.under},         {f.y0, f.z1 - f.under},
                                            {f.y0 + f.under, f.z1},         {f.belt - f.nose, f.z1},
                                            {f.belt, f.z1 - f.nose * 1.6f}, {f.belt, f.z0 + f.nose * 1.2f},
                                            {f.belt - f.nose, f.z0},        {f.y0 + f.under, f.z0}};
    bevelledAcrossX(b, profile, -f.w * 0.5f, f.w * 0.5f, f.bevel, kBody);
    // Dark wheel wells on each side, so the wheels sit in arches rather than in the paint.
    const float r = f.wheelRadius * 1.12f;
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f}) {
            const float cy = f.bottom + f.wheelRadius;
            const float cz = end * f.axle;
            std::vector<glm::vec2> well = {{f.y0 - 0.001f, cz + r}};
            for (int i = 0; i <= 8; ++i) {
                const float a = glm::pi<float>() * static_cast<float>(i) / 8.0f;
                well.push_back({cy + r * std::sin(a), cz + r * std::cos(a)});
            }
            well.push_back({f.y0 - 0.001f, cz - r});
            const float x = side * f.w * 0.5f;
            b.addPrism(well, 0, std::min(x, x + side * 0.004f), std::max(x, x + side * 0.004f), kWell);
        }
    }
}

void addCabin(MeshBuilder& b, const Frame& f, const BodyStyle& s) {
    const float cw = f.w * 0.5f - f.bevel - 0.03f;
    const float tw = cw * 0.84f;
    const float zr0 = f.z0 + f.l * s.rearBase;
    const float zf0 = f.z1 - f.l * s.frontBase;
    const float zr1 = f.z0 + f.l * s.roofRear;
    const float zf1 = f.z1 - f.l * s.roofFront;
    const float cut = std::min({0.1f, 0.08f * cw, 0.25f * (zf1 - zr1)});
    const auto base = cutRect(-cw, zr0, cw, zf0, cut);
    const auto upper = cutRect(-tw, zr1, tw, zf1, cut * 0.8f);
    b.addLoft({base, upper}, {f.belt, f.roof}, 1, {kGlassLow, kGlassHigh}, false);
    // The roof in the body's colour, its edges rounded off.
    const auto crown = insetRing(upper, 0.05f, 0.06f);
    b.addLoft({upper, crown}, {f.roof, f.top}, 1, {kBody, kBody});
    // Pillars: the cut corners of the glass (front and rear) and a post in the middle of each side.
    const glm::vec3 inside(0.0f, (f.belt + f.roof) * 0.5f, (zr0 + zf0 + zr1 + zf1) * 0.25f);
    auto at = [](const glm::vec2& p, float y) { return glm::vec3(p.x, y, p.y); };
    for (std::size_t i : {std::size_t{1}, std::size_t{3}, std::size_t{5}, std::size_t{7}}) {
        const std::size_t j = (i + 1) % base.size();
        const glm::vec3 q[4] = {at(base[i], f.belt), at(base[j], f.belt), at(upper[j], f.roof),
                                at(upper[i], f.roof)};
        glm::vec3 n = glm::normalize(glm::cross(q[1] - q[0], q[3] - q[0]));
        n = glm::dot(n, q[0] - inside) < 0.0f ? -n : n;
        const glm::vec3 lift = n * 0.004f;
        b.addQuadFacingAway(q[0] + lift, q[1] + lift, q[2] + lift, q[3] + lift, inside, kBody);
    }
    const float zb = (zr0 + zf0) * 0.5f;
    const float zt = (zr1 + zf1) * 0.5f;
    const float post = 0.045f;
    for (float side : {-1.0f, 1.0f}) {
        const float xb = side * (cw + 0.004f);
        const float xt = side * (tw + 0.004f);
        b.addQuadFacingAway({xb, f.belt, zb - post}, {xb, f.belt, zb + post}, {xt, f.roof, zt + post},
                            {xt, f.roof, zt - post}, inside, kBody);
    }
    if (s.cargo) {
        // Panels over the glass from the middle post back, and over the rear window.
        for (float side : {-1.0f, 1.0f}) {
            const float xb = side * (cw + 0.003f);
            const float xt = side * (tw + 0.003f);
            b.addQuadFacingAway({xb, f.belt, zr0 + cut}, {xb, f.belt, zb}, {xt, f.roof, zt},
                                {xt, f.roof, zr1 + cut * 0.8f}, inside, kBody);
        }
        b.addQuadFacingAway({-cw + cut, f.belt, zr0 - 0.003f}, {cw - cut, f.belt, zr0 - 0.003f},
                            {tw - cut * 0.8f, f.roof, zr1 - 0.003f}, {-tw + cut * 0.8f, f.roof, zr1 - 0.003f},
                            inside, kBody);
    }
    if (s.bed) {
        // The open bed: a dark floor between the bed's sides, behind the cab.
        const float x = f.w * 0.5f - f.bevel - 0.07f;
        b.addBox({-x, f.belt - 0.002f, f.z0 + f.nose * 1.2f + 0.06f}, {x, f.belt + 0.003f, zr0 - 0.06f},
                 kBed);
    }
}

void addTrim(MeshBuilder& b, const Frame& f, const BodyStyle& s) {
    // Bumpers wrapping the ends, bevelled like the body.
    const float bw = f.w * 0.5f - 0.01f;
    const float by0 = f.y0 - 0.02f;
    const float by1 = f.y0 + 0.17f;
    bevelledAcrossX(b, cutRect(by0, f.z1 - 0.08f, by1, f.z1 + 0.05f, 0.03f), -bw, bw, 0.05f, kTrim);
    bevelledAcrossX(b, cutRect(by0, f.z0 - 0.05f, by1, f.z0 + 0.08f, 0.03f), -bw, bw, 0.05f, kTrim);
    // Plates on the bumpers, a grille between the headlights.
    const float py = by0 + 0.04f;
    b.addBox({-0.26f, py, f.z1 + 0.05f}, {0.26f, py + 0.11f, f.z1 + 0.062f}, kPlate);
    b.addBox({-0.26f, py, f.z0 - 0.062f}, {0.26f, py + 0.11f, f.z0 - 0.05f}, kPlate);
    const float gx = std::max(0.1f, f.w * 0.5f - 0.56f);
    b.addBox({-gx, f.lightY - 0.01f, f.z1 - 0.02f}, {gx, f.lightY + 0.1f, f.z1 + 0.008f}, kGrille);
    // Door mirrors just behind the front pillars.
    const float zf0 = f.z1 - f.l * s.frontBase;
    for (float side : {-1.0f, 1.0f}) {
        const float xi = side * (f.w * 0.5f - f.bevel - 0.02f);
        const float xo = side * (f.w * 0.5f + 0.1f);
        b.addBox({std::min(xi, xo), f.belt - 0.02f, zf0 - 0.2f},
                 {std::max(xi, xo), f.belt + 0.09f, zf0 - 0.1f}, kBody);
        const float xf = side * (f.w * 0.5f + 0.092f);
        b.addBox({std::min(xi, xf), f.belt - 0.01f, zf0 - 0.212f},
                 {std::max(xi, xf), f.belt + 0.08f, zf0 - 0.2f}, kTrim);
    }
}

// A lens in the (y,z) plane at the back: up the rear face and over its edge onto the sloping top, so the
// lamps read from a camera above and behind the car. `lift` raises it off the body.
std::vector<glm::vec2> rearLensProfile(const Frame& f, float lift) {
    const glm::vec2 corner(f.belt - f.nose, f.z0);
    const glm::vec2 slope = glm::vec2(f.nose, f.nose * 1.2f);
    const glm::vec2 along = glm::normalize(slope);
    const glm::vec2 out(along.y, -along.x);
    const glm::vec2 up = corner + along * (0.45f * glm::length(slope));
    return {{f.lightY, f.z0 - lift},
            corner + glm::vec2(lift, -lift),
            up + out * lift,
            up - out * 0.02f,
            {f.lightY, f.z0 + 0.02f}};
}

using LensUse = std::function<void(Lens, std::optional<CarModel::LampGroup>, float x0, float x1)>;

// Every lens of the car across x with its kind and, for lamps that light up, its group; front lenses first.
void forEachLens(const Frame& f, bool rear, const LensUse& use) {
    using G = CarModel::LampGroup;
    for (float side : {-1.0f, 1.0f}) {
        const G turn = side < 0.0f ? G::Left : G::Right;
        auto span = [&](Lens lens, std::optional<G> g, float a, float b) {
            use(lens, g, std::min(side * a, side * b), std::max(side * a, side * b));
        };
        const float edge = f.w * 0.5f - 0.08f;
        if (rear) {
            span(Lens::Indicator, turn, edge, edge - 0.08f);
            span(Lens::Tail, G::Brake, edge - 0.08f, edge - 0.3f);
            span(Lens::Reverse, G::Reverse, edge - 0.3f, edge - 0.4f);
        } else {
            span(Lens::Indicator, turn, edge, edge - 0.08f);
            span(Lens::Head, std::nullopt, edge - 0.08f, edge - 0.46f);
        }
    }
}

// One lens: a box on the front face, or the rear profile across its span.
void addLens(MeshBuilder& b, const Frame& f, bool rear, float x0, float x1, float lift,
             const glm::vec4& tint) {
    if (rear) {
        b.addPrism(rearLensProfile(f, lift), 0, x0 - lift, x1 + lift, tint);
    } else {
        b.addBox({x0 - lift, f.lightY - lift, f.z1 - 0.02f},
                 {x1 + lift, f.lightY + 0.11f + lift, f.z1 + 0.008f + lift}, tint);
    }
}

glm::vec4 lensTint(Lens lens) {
    switch (lens) {
        case Lens::Head:
            return kHeadLens;
        case Lens::Tail:
            return kTailLens;
        case Lens::Reverse:
            return kReverseLens;
        default:
            return kIndicatorLens;
    }
}

void addLenses(MeshBuilder& b, const Frame& f) {
    for (bool rear : {false, true}) {
        forEachLens(f, rear, [&](Lens lens, std::optional<CarModel::LampGroup>, float x0, float x1) {
            addLens(b, f, rear, x0, x1, 0.004f, lensTint(lens));
        });
    }
}

// One lamp group's lenses, a little larger than the body's so they cover them, in the material's colour.
void addLampGroup(MeshBuilder& b, const Frame& f, CarModel::LampGroup group) {
    for (bool rear : {false, true}) {
        forEachLens(f, rear, [&](Lens, std::optional<CarModel::LampGroup> g, float x0, float x1) {
            if (g == group) {
                addLens(b, f, rear, x0, x1, 0.008f, kBody);
            }
        });
    }
}

void addWheels(MeshBuilder& b, const Frame& f) {
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f}) {
            MeshData wheel;
            MeshBuilder wb(wheel);
            CarModel::buildWheel(wb, kRim);
            const glm::vec3 centre(side * (f.w * 0.5f - f.tyreWidth * 0.5f + 0.02f), f.bottom + f.wheelRadius,
                                   end * f.axle);
            const glm::vec3 scale(f.tyreWidth, 2.0f * f.wheelRadius, 2.0f * f.wheelRadius);
            b.append(wheel, centre, scale);
        }
    }
}

const BodyStyle* findStyle(std::string_view name) {
    for (const BodyStyle& style : kBodyStyles) {
        if (style.name == name) {
            return &style;
        }
    }
    return nullptr;
}

struct LampName {
    std::string_view name;
    CarModel::LampGroup group;
};
constexpr LampName kLampNames[] = {{"brake", CarModel::LampGroup::Brake},
                                   {"reverse", CarModel::LampGroup::Reverse},
                                   {"left", CarModel::LampGroup::Left},
                                   {"right", CarModel::LampGroup::Right}};

// What a car mesh name asks for: its style, with wheels or not, or one lamp group alone.
struct CarRequest {
    const BodyStyle* style = nullptr;
    bool wheels = false;
    std::optional<CarModel::LampGroup> lamps;
};

std::optional<CarRequest> parse(std::string_view name) {
    auto styled = [](std::string_view rest) -> const BodyStyle* {
        if (rest.empty()) {
            return &kBodyStyles[0];
        }
        return rest.front() == '_' && !rest.substr(1).empty() ? findStyle(rest.substr(1)) : nullptr;
    };
    if (name.starts_with("carlamps_")) {
        const std::string_view rest = name.substr(9);
        for (const LampName& lamp : kLampNames) {
            if (rest.starts_with(lamp.name)) {
                if (const BodyStyle* s = styled(rest.substr(lamp.name.size()))) {
                    return CarRequest{s, false, lamp.group};
                }
            }
        }
        return std::nullopt;
    }
    for (const auto& [prefix, wheels] :
         {std::pair{std::string_view("carbody"), false}, std::pair{std::string_view("car"), true}}) {
        if (name.starts_with(prefix)) {
            if (const BodyStyle* s = styled(name.substr(prefix.size()))) {
                return CarRequest{s, wheels, std::nullopt};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool CarModel::isKnown(std::string_view name) {
    return parse(name).has_value();
}

bool CarModel::build(std::string_view name, const glm::vec3& size, MeshBuilder& b) {
    const std::optional<CarRequest> request = parse(name);
    if (!request) {
        return false;
    }
    const Frame f(size, *request->style);
    if (request->lamps) {
        addLampGroup(b, f, *request->lamps);
        return true;
    }
    addLowerBody(b, f);
    addCabin(b, f, *request->style);
    addTrim(b, f, *request->style);
    addLenses(b, f);
    if (request->wheels) {
        addWheels(b, f);
    }
    return true;
}

void CarModel::buildWheel(MeshBuilder& b, const glm::vec4& rim) {
    constexpr int kSegments = 20;
    auto circle = [](float r, int n, float turn = 0.0f) {
        std::vector<glm::vec2> ring;
        for (int i = 0; i < n; ++i) {
            const float a = glm::two_pi<float>() * (static_cast<float>(i) + turn) / static_cast<float>(n);
            ring.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return ring;
    };
    // The tyre: a tread with rounded shoulders, open at the faces where the rim sits inside it.
    b.addLoft({circle(0.43f, kSegments), circle(0.5f, kSegments), circle(0.5f, kSegments),
               circle(0.43f, kSegments)},
              {-0.5f, -0.4f, 0.4f, 0.5f}, 0, {kTyre, kTyre, kTyre, kTyre}, false);
    b.addCylinder(glm::vec3(0.0f), 0, 0.43f, 0.43f, 0.38f, kSegments, kTyreInside);
    for (float side : {-1.0f, 1.0f}) {
        auto x = [side](float a, float c) {
            return std::pair{std::min(side * a, side * c), std::max(side * a, side * c)};
        };
        // The rim's lip, sloping into the wheel.
        const auto [lx0, lx1] = x(0.38f, 0.46f);
        const bool out = side > 0.0f;
        b.addLoft({circle(out ? 0.35f : 0.31f, kSegments), circle(out ? 0.31f : 0.35f, kSegments)},
                  {lx0, lx1}, 0, {rim, rim}, false);
        // Five spokes from the hub to the lip, so the wheel is seen to turn.
        for (int i = 0; i < 5; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / 5.0f;
            const glm::vec2 d(std::cos(a), std::sin(a));
            const glm::vec2 n(-d.y, d.x);
            const auto [sx0, sx1] = x(0.38f, 0.43f);
            b.addPrism({d * 0.06f - n * 0.045f, d * 0.32f - n * 0.035f, d * 0.32f + n * 0.035f,
                        d * 0.06f + n * 0.045f},
                       0, sx0, sx1, rim);
        }
        const auto [hx0, hx1] = x(0.38f, 0.47f);
        b.addCylinder({(hx0 + hx1) * 0.5f, 0.0f, 0.0f}, 0, 0.09f, 0.09f, (hx1 - hx0) * 0.5f, 10, kHub);
    }
}

}  // namespace engine
