/*
 * Turns mesh names into triangle lists. The entry point is build, which offers the name to
 * DecorMeshes, then to CarModel, then to the local table of makers, and falls back to a box. The
 * makers compose shapes from a few primitives: a box is a prism, and prisms, quads and end caps
 * pass through addPolygon, which settles the winding. Vertices and indices go straight into the
 * caller's MeshData, so primitives append to what is already there and can be called one after
 * another.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/render/CarModel.h"
#include "engine/render/DecorMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <string>
#include <utility>

namespace engine {
namespace {

// Alpha 0 leaves the material's colour no share, so parts in these tints keep their own colour
// under any material.
constexpr glm::vec4 kBumper{0.16f, 0.16f, 0.17f, 0.0f};
constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.95f, 0.0f};

// Point from the two in-plane coordinates and the coordinate along `axis`.
glm::vec3 fromPlane(const glm::vec2& p, int axis, float along) {
    // Also turns in-plane directions into 3D ones when `along` is 0, as for the normals in
    // addPrism and addCylinder. For axis 1 the pair x, z is left-handed about +y, so a polygon
    // winds the other way than for axes 0 and 2; that is why the primitives test the winding
    // instead of assuming it.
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
    // Indexes the vector directly, so `axis` must be 0, 1 or 2, whereas fromPlane takes any other
    // value as z.
    v[axis] = 1.0f;
    return v;
}

void buildGate(MeshBuilder& b, const glm::vec3& size) {
    // The fixed limits keep large gates slender and the shares of the size keep small ones open. A
    // gate 4 wide and 2 high gets posts of 0.3 (0.4 before the limit) and a beam of 0.3 (15% of
    // 2).
    const float post = std::min(0.3f, size.x * 0.1f);
    const float beam = std::min(0.45f, size.y * 0.15f);
    const glm::vec3 half = size * 0.5f;
    const float depth = std::min(half.z, 0.2f);
    b.addBox({-half.x, -half.y, -depth}, {-half.x + post, half.y - beam, depth});
    b.addBox({half.x - post, -half.y, -depth}, {half.x, half.y - beam, depth});
    // The beam rests on the posts and reaches 0.1 past them sideways and 0.05 front and back, so
    // the mesh is slightly larger than `size`.
    b.addBox({-half.x - 0.1f, half.y - beam, -depth - 0.05f}, {half.x + 0.1f, half.y, depth + 0.05f});
}

void buildBarrier(MeshBuilder& b, const glm::vec3& size) {
    const glm::vec3 half = size * 0.5f;
    const float leg = std::min(0.08f, size.x * 0.1f);
    const float depth = std::min(half.z, 0.06f);
    for (float side : {-1.0f, 1.0f}) {
        // Each leg is centred one and a half leg widths in from the end. At a width of 2 the leg
        // is 0.08 wide and centred at 0.88, so it spans 0.84 to 0.92.
        const float x = side * (half.x - leg * 1.5f);
        b.addBox({x - leg * 0.5f, -half.y, -half.z}, {x + leg * 0.5f, half.y * 0.4f, half.z}, kWhite);
    }
    // The upper board starts 2% of the height below the leg tops, so the two overlap and no gap
    // shows between them.
    b.addBox({-half.x, half.y * 0.4f - size.y * 0.02f, -depth}, {half.x, half.y, depth});
    b.addBox({-half.x, -half.y * 0.35f, -depth}, {half.x, -half.y * 0.05f, depth});
}

void buildCone(MeshBuilder& b) {
    b.addBox({-0.5f, -0.5f, -0.5f}, {0.5f, -0.44f, 0.5f}, kBumper);
    // The three sections stack from the slab's top at -0.44 up to 0.5, and matching radii (0.27,
    // then 0.2) make the side look continuous. The lower two need no caps because their ends are
    // covered.
    b.addCylinder({0.0f, -0.25f, 0.0f}, 1, 0.38f, 0.27f, 0.19f, 18, MeshBuilder::kMaterial, false);
    b.addCylinder({0.0f, 0.02f, 0.0f}, 1, 0.27f, 0.2f, 0.08f, 18, kWhite, false);
    b.addCylinder({0.0f, 0.29f, 0.0f}, 1, 0.2f, 0.05f, 0.21f, 18, MeshBuilder::kMaterial, true);
}

void buildArrow(MeshBuilder& b) {
    // Points are (x, z), so the arrow points along +z. The shaft runs to 0.02 while the head
    // starts at 0, a small overlap that leaves no seam.
    b.addPrism({{-0.17f, -0.5f}, {0.17f, -0.5f}, {0.17f, 0.02f}, {-0.17f, 0.02f}}, 1, -0.5f, 0.5f);
    b.addPrism({{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}}, 1, -0.5f, 0.5f);
}

using Maker = std::function<void(MeshBuilder&, const glm::vec3& size, MeshData& out)>;

const std::vector<std::pair<std::string_view, Maker>>& makers() {
    // Built on the first call and never changed afterwards, so the pointers findMaker hands out
    // stay valid. Makers that use the real size set `metric`; the others ignore the size and fill
    // the unit cube.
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
             // Points are (y, z) for axis 0: a right triangle that is low at z = -0.5 and rises to
             // full height at z = 0.5.
             b.addPrism({{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}}, 0, -0.5f, 0.5f);
         }},
        {"wheel", [](MeshBuilder& b, const glm::vec3&, MeshData&) { CarModel::buildWheel(b); }},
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

}  // namespace

bool MeshBuilder::isKnown(std::string_view name) {
    // Asks the same three sources as build, so a new source of meshes has to be added in both
    // places.
    return findMaker(name) != nullptr || CarModel::isKnown(name) || DecorMeshes::isKnown(name);
}

bool MeshBuilder::build(std::string_view name, const glm::vec3& size, MeshData& out) {
    // Decor comes first and gets the size as given, without the lower limit applied below.
    if (DecorMeshes::build(name, size, out)) {
        return true;
    }
    // The primitives only append, so `out` is emptied before the builder is attached to it.
    out = MeshData{};
    MeshBuilder b(out);
    // The limit of 0.01 per component keeps a zero or negative size from collapsing or inverting
    // faces, whose normals could then not be normalised.
    if (CarModel::build(name, glm::max(size, glm::vec3(0.01f)), b)) {
        out.metric = true;
        return true;
    }
    const Maker* maker = findMaker(name);
    (maker ? *maker : *findMaker("box"))(b, glm::max(size, glm::vec3(0.01f)), out);
    return maker != nullptr;
}

std::uint32_t MeshBuilder::vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec4& tint) {
    // Vertices are not merged: neighbouring faces store their own copies, which lets each keep its
    // own normal and gives hard edges.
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
    // The winding is read from the first three points and reversed if it disagrees with `normal`,
    // so callers may list points in either direction. At least three points are needed, and the
    // first three must not lie on one line.
    const bool flip = glm::dot(glm::cross(points[1] - points[0], points[2] - points[0]), normal) < 0.0f;
    // A fan around the first point, correct for convex outlines only. Four points give the
    // triangles 0-1-2 and 0-2-3.
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
        flip ? triangle(ids[0], ids[i + 1], ids[i]) : triangle(ids[0], ids[i], ids[i + 1]);
    }
}

void MeshBuilder::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                          const glm::vec4& tint) {
    // The corner order decides which side is the front, and a, b and c must not be collinear. For
    // the "plane" mesh the cross product gives (0, 1, 0), so it faces up.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    addPolygon({a, b, c, d}, n, tint);
}

void MeshBuilder::addBox(const glm::vec3& min, const glm::vec3& max, const glm::vec4& tint) {
    // The footprint is given as (x, z) and extruded along y, so `min` must lie below `max` for the
    // end faces to look outwards.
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
    // The end normals assume that `from` is less than `to`.
    addPolygon(low, -along, tint);
    addPolygon(high, along, tint);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const std::size_t j = (i + 1) % polygon.size();
        const glm::vec2 edge = polygon[j] - polygon[i];
        glm::vec2 n2(edge.y, -edge.x);
        // A perpendicular has two directions; the one leading away from the centroid is kept. In a
        // unit square the edge along y = -0.5 gives (0, -1), which already points out. This holds
        // because the polygon is convex.
        if (glm::dot(n2, (polygon[i] + polygon[j]) * 0.5f - centroid) < 0.0f) {
            n2 = -n2;
        }
        const glm::vec3 n = glm::normalize(fromPlane(n2, axis, 0.0f));
        addPolygon({low[i], low[j], high[j], high[i]}, n, tint);
    }
}

void MeshBuilder::append(const MeshData& part, const glm::vec3& offset, const glm::vec3& scale) {
    // Indices in `part` count from its own first vertex, so they are shifted by the number already
    // here. `part` must not be the mesh being built, since adding vertices can move the storage
    // being read.
    const auto first = static_cast<std::uint32_t>(out_.vertices.size());
    for (const MeshVertex& v : part.vertices) {
        // Normals are divided by the scale so that they stay perpendicular to stretched surfaces:
        // with scale (2, 1, 1) a 45 degree normal becomes about (0.45, 0.89, 0). The scale needs
        // positive components, because the index order is copied unchanged.
        vertex(v.position * scale + offset, glm::normalize(v.normal / scale), v.tint);
    }
    for (std::uint32_t i : part.indices) {
        out_.indices.push_back(first + i);
    }
}

void MeshBuilder::addQuadFacingAway(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                    const glm::vec3& d, const glm::vec3& inside, const glm::vec4& tint) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    // Only the sign matters, so the normal is left unnormalised. Passing the corners in reverse
    // makes addQuad compute the opposite normal.
    if (glm::dot(n, (a + b + c + d) * 0.25f - inside) < 0.0f) {
        addQuad(d, c, b, a, tint);
    } else {
        addQuad(a, b, c, d, tint);
    }
}

void MeshBuilder::addLoft(const std::vector<std::vector<glm::vec2>>& rings, const std::vector<float>& along,
                          int axis, const std::vector<glm::vec4>& tints, bool caps) {
    // Mismatched lists add nothing at all. The point counts of the rings are not compared here;
    // the loops below rely on them being equal.
    if (rings.size() < 2 || along.size() != rings.size() || tints.size() != rings.size()) {
        return;
    }
    const glm::vec3 axisDir = axisVector(axis);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& lo = rings[r];
        const auto& hi = rings[r + 1];
        glm::vec2 centroid(0.0f);
        for (std::size_t i = 0; i < lo.size(); ++i) {
            centroid += lo[i] + hi[i];
        }
        centroid /= static_cast<float>(2 * lo.size());
        const glm::vec3 mid = fromPlane(centroid, axis, (along[r] + along[r + 1]) * 0.5f);
        for (std::size_t i = 0; i < lo.size(); ++i) {
            const std::size_t j = (i + 1) % lo.size();
            const glm::vec3 p[4] = {fromPlane(lo[i], axis, along[r]), fromPlane(lo[j], axis, along[r]),
                                    fromPlane(hi[j], axis, along[r + 1]),
                                    fromPlane(hi[i], axis, along[r + 1])};
            glm::vec3 n = glm::cross(p[1] - p[0], p[3] - p[0]);
            // When two corners coincide, as where a ring edge shrinks to a point, the first cross
            // product is zero and the triangle of the other three corners supplies the normal.
            if (glm::length(n) < 1e-9f) {
                n = glm::cross(p[2] - p[1], p[3] - p[1]);
            }
            if (glm::length(n) < 1e-9f) {
                continue;  // a band of no width
            }
            n = glm::normalize(n);
            const glm::vec3 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
            // Out from the loft's axis line, not from its middle: the end bands of a long body face out too.
            const glm::vec3 outward = centre - mid - axisDir * glm::dot(centre - mid, axisDir);
            if (glm::dot(n, outward) < 0.0f) {
                n = -n;
            }
            // Low corners take the tint of ring r and high corners that of ring r + 1, so the
            // colour blends across the band while the shared normal keeps it flat.
            const std::uint32_t ids[4] = {vertex(p[0], n, tints[r]), vertex(p[1], n, tints[r]),
                                          vertex(p[2], n, tints[r + 1]), vertex(p[3], n, tints[r + 1])};
            const bool flip = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), n) < 0.0f;
            flip ? triangle(ids[0], ids[2], ids[1]) : triangle(ids[0], ids[1], ids[2]);
            flip ? triangle(ids[0], ids[3], ids[2]) : triangle(ids[0], ids[2], ids[3]);
        }
    }
    if (caps) {
        std::vector<glm::vec3> first;
        std::vector<glm::vec3> last;
        for (const auto& p : rings.front()) {
            first.push_back(fromPlane(p, axis, along.front()));
        }
        for (const auto& p : rings.back()) {
            last.push_back(fromPlane(p, axis, along.back()));
        }
        // The comparison makes the caps face outwards for falling positions too: with positions 2
        // then -1 the first cap looks along +axis.
        addPolygon(first, along.front() < along.back() ? -axisDir : axisDir, tints.front());
        addPolygon(last, along.front() < along.back() ? axisDir : -axisDir, tints.back());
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
        // The side normal leans towards the narrower end. For radii 0.38 and 0.27 over a length of
        // 0.38 it is 0.38 parts radial to 0.11 parts along the axis.
        const glm::vec3 n = glm::normalize(radial * (2.0f * halfLength) + along * slope);
        const glm::vec3 lo = center - along * halfLength + radial * radiusFrom;
        const glm::vec3 hi = center + along * halfLength + radial * radiusTo;
        const std::uint32_t base = vertex(lo, n, tint);
        vertex(hi, n, tint);
        if (i > 0) {
            // Relies on each step adding exactly two vertices, low then high, so the previous pair
            // sits just before `base`.
            const std::uint32_t a0 = base - 2;
            const std::uint32_t a1 = base - 1;
            const glm::vec3 faceNormal = glm::cross(out_.vertices[base].position - out_.vertices[a0].position,
                                                    out_.vertices[a1].position - out_.vertices[a0].position);
            const bool flip = glm::dot(faceNormal, n) < 0.0f;
            flip ? triangle(a0, a1, base) : triangle(a0, base, a1);
            flip ? triangle(a1, base + 1, base) : triangle(a1, base, base + 1);
        }
        // The last step repeats the first position to close the side. The caps leave it out, as a
        // doubled point would add an empty triangle.
        if (i < segments) {
            ringLow.push_back(lo);
            ringHigh.push_back(hi);
        }
    }
    if (caps) {
        // An end of radius 0 is a point and gets no cap. With caps, `segments` must be at least 3
        // for addPolygon.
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
    // Each row holds one vertex more than there are segments, because the seam is stored twice.
    // With 16 segments the stride is 17, so row 1, segment 2 gives a = 19 and b = 36 past `first`.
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
