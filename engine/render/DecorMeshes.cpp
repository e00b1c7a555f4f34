#include "engine/render/DecorMeshes.h"

#include <algorithm>
#include <utility>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

constexpr glm::vec4 kBark{0.30f, 0.21f, 0.13f, 0.0f};
constexpr glm::vec4 kSteel{0.24f, 0.25f, 0.27f, 0.0f};
constexpr glm::vec4 kReflector{0.92f, 0.92f, 0.88f, 0.0f};
constexpr glm::vec4 kRoof{0.28f, 0.28f, 0.30f, 0.0f};
constexpr int kFacets = 7;  // few sides: the low-poly look, and few triangles

// A fir: a trunk under three stacked cones, each narrower than the one below.
void buildFir(MeshBuilder& b, const glm::vec3& s) {
    const float base = -s.y * 0.5f;
    const float trunk = s.y * 0.22f;
    b.addCylinder({0.0f, base + trunk * 0.5f, 0.0f}, 1, s.x * 0.07f, s.x * 0.06f, trunk * 0.5f, 5, kBark,
                  false);
    const float tier = (s.y - trunk) / 2.4f;
    for (int i = 0; i < 3; ++i) {
        const float bottom = base + trunk + tier * 0.7f * static_cast<float>(i);
        const float radius = s.x * 0.5f * (1.0f - 0.24f * static_cast<float>(i));
        b.addCylinder({0.0f, bottom + tier * 0.5f, 0.0f}, 1, radius, radius * 0.08f, tier * 0.5f, kFacets);
    }
}

// A broadleaf: a trunk under a rounded crown of few facets.
void buildBroadleaf(MeshBuilder& b, const glm::vec3& s) {
    const float base = -s.y * 0.5f;
    const float trunk = s.y * 0.4f;
    b.addCylinder({0.0f, base + trunk * 0.5f, 0.0f}, 1, s.x * 0.08f, s.x * 0.06f, trunk * 0.5f, 5, kBark,
                  false);
    const float crown = 0.5f * std::min(s.x, s.y - trunk * 0.8f);
    b.addSphere({0.0f, s.y * 0.5f - crown, 0.0f}, crown, 4, kFacets);
}

// A lamp post: a pole at the back (-z) end, and an arm reaching forward to where the lamp head hangs
// (drawn apart, so that only it glows).
void buildLampPost(MeshBuilder& b, const glm::vec3& s) {
    const float r = s.x * 0.5f;
    const float back = -s.z * 0.5f + r;
    b.addCylinder({0.0f, 0.0f, back}, 1, r * 0.8f, r * 0.55f, s.y * 0.5f, 6, kSteel);
    b.addCylinder({0.0f, -s.y * 0.5f + 0.15f, back}, 1, r, r, 0.15f, 6, kSteel);
    b.addBox({-r * 0.5f, s.y * 0.5f - 0.12f, back}, {r * 0.5f, s.y * 0.5f, s.z * 0.5f}, kSteel);
}

// A bollard: a post in the material's colour with a reflective band near its top.
void buildBollard(MeshBuilder& b, const glm::vec3& s) {
    const float r = s.x * 0.5f;
    const float base = -s.y * 0.5f;
    b.addCylinder({0.0f, base + s.y * 0.4f, 0.0f}, 1, r, r, s.y * 0.4f, 8);
    b.addCylinder({0.0f, base + s.y * 0.85f, 0.0f}, 1, r, r, s.y * 0.05f, 8, kReflector, false);
    b.addCylinder({0.0f, base + s.y * 0.95f, 0.0f}, 1, r, r * 0.8f, s.y * 0.05f, 8);
}

// A building: walls in the material (its pattern draws the windows), a flat roof behind a parapet.
void buildBuilding(MeshBuilder& b, const glm::vec3& s) {
    const glm::vec3 h = s * 0.5f;
    constexpr float kParapet = 0.5f;
    constexpr float kThick = 0.2f;
    const float top = h.y - kParapet;
    b.addBox({-h.x, -h.y, -h.z}, {h.x, top, h.z});
    b.addBox({-h.x, top, -h.z}, {h.x, h.y, -h.z + kThick}, kRoof);
    b.addBox({-h.x, top, h.z - kThick}, {h.x, h.y, h.z}, kRoof);
    b.addBox({-h.x, top, -h.z + kThick}, {-h.x + kThick, h.y, h.z - kThick}, kRoof);
    b.addBox({h.x - kThick, top, -h.z + kThick}, {h.x, h.y, h.z - kThick}, kRoof);
}

using Maker = void (*)(MeshBuilder&, const glm::vec3&);
constexpr std::pair<std::string_view, Maker> kMakers[] = {
    {"tree_fir", buildFir},    {"tree_round", buildBroadleaf}, {"lamppost", buildLampPost},
    {"bollard", buildBollard}, {"building", buildBuilding},
};

const Maker* findMaker(std::string_view name) {
    for (const auto& [n, maker] : kMakers) {
        if (n == name) {
            return &maker;
        }
    }
    return nullptr;
}

}  // namespace

bool DecorMeshes::isKnown(std::string_view name) {
    return findMaker(name) != nullptr;
}

bool DecorMeshes::build(std::string_view name, const glm::vec3& size, MeshData& out) {
    const Maker* maker = findMaker(name);
    if (!maker) {
        return false;
    }
    out = MeshData{};
    MeshBuilder b(out);
    (*maker)(b, glm::max(size, glm::vec3(0.01f)));
    out.metric = true;
    return true;
}

}  // namespace engine
