/*
 * Draws skid marks and particles as blended quads, four vertices each, with one shader and two
 * vertex batches. Skid geometry is rebuilt only when the effects' skid version changes, while
 * particles are rebuilt on each draw because their quads turn with the camera. Both builders fill
 * the same scratch vector and upload it before the other may reuse it. Skids are drawn first, so
 * particles blend over them.
 */
#include "engine/backends/sdl_gl/detail/EffectsDrawer.h"

#include <cmath>
#include <cstddef>

#include "engine/render/Effects.h"

namespace engine::sdl_gl {
namespace {

// The attribute locations must match the order of the table in makeBatch. Glow blends the light
// away: at 0 the colour is multiplied by uLight, at 1 it keeps its own brightness.
constexpr const char* kVertex = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
layout(location = 3) in float aRound;
layout(location = 4) in float aGlow;
uniform mat4 uViewProj;
uniform vec3 uLight;
out vec4 vColor;
out vec2 vCorner;
out float vRound;
void main() {
    vColor = vec4(aColor.rgb * mix(uLight, vec3(1.0), aGlow), aColor.a);
    vCorner = aCorner;
    vRound = aRound;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)GLSL";

// Corners run from -1 to 1. With round at 1 alpha falls off as a soft disc, reaching zero at
// radius 1. With round at 0 only the left and right edges fade: full up to |x| = 0.75, half at
// 0.875.
constexpr const char* kFragment = R"GLSL(
in vec4 vColor;
in vec2 vCorner;
in float vRound;
out vec4 fragColor;
void main() {
    float disc = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
    float sides = clamp((1.0 - abs(vCorner.x)) * 4.0, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * mix(sides, disc * disc, vRound));
}
)GLSL";

// The colour of rubber on the road.
constexpr glm::vec3 kSkidColor{0.05f, 0.05f, 0.055f};

}  // namespace

EffectsDrawer::EffectsDrawer(GlProfile profile, PassClock& clock) : profile_(profile), clock_(clock) {
    makeBatch(skids_);
    makeBatch(particles_);
    vertices_.reserve(Effects::kMaxParticles * 4);
    indices_.reserve(Effects::kMaxSkidPieces * 6);
}

EffectsDrawer::~EffectsDrawer() {
    for (Batch* b : {&skids_, &particles_}) {
        glDeleteBuffers(1, &b->vbo);
        glDeleteBuffers(1, &b->ebo);
        glDeleteVertexArrays(1, &b->vao);
    }
}

// Compiled on first use, so a run that never shows an effect does not pay for it.
ShaderProgram& EffectsDrawer::shader() {
    if (!shader_) {
        shader_ = std::make_unique<ShaderProgram>(profile_, "effects", kVertex, kFragment);
    }
    return *shader_;
}

void EffectsDrawer::makeBatch(Batch& b) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // The vertex array records this binding, so drawBatch need only bind the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const std::pair<GLint, std::size_t> attributes[] = {
        {3, offsetof(Vertex, position)}, {4, offsetof(Vertex, color)}, {2, offsetof(Vertex, corner)},
        {1, offsetof(Vertex, round)},    {1, offsetof(Vertex, glow)},
    };
    GLuint location = 0;
    for (const auto& [components, offset] : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        ++location;
    }
    glBindVertexArray(0);
}

// Replaces the batch's vertices and records its quad count, which may be zero; drawBatch then
// skips it. The vertex count must be a multiple of four.
void EffectsDrawer::upload(Batch& b, const std::vector<Vertex>& vertices) {
    b.quads = static_cast<GLsizei>(vertices.size() / 4);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    const auto quads = static_cast<std::size_t>(b.quads);
    if (quads > b.quadsInIndices) {
        // The index list of two triangles a quad only grows, to the largest batch seen.
        indices_.clear();
        for (std::uint32_t q = 0; q < quads; ++q) {
            for (std::uint32_t i : {0u, 1u, 2u, 2u, 1u, 3u}) {
                // Quad 1 gives 4, 5, 6 and 6, 5, 7. The pattern never depends on the vertices, so
                // a smaller batch reuses the start of a longer list.
                indices_.push_back(q * 4 + i);
            }
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
        b.quadsInIndices = quads;
    }
    glBindVertexArray(0);
}

void EffectsDrawer::drawBatch(const Batch& b) {
    if (b.quads == 0) {
        return;
    }
    glBindVertexArray(b.vao);
    glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT, nullptr);
    clock_.countDraw();
}

void EffectsDrawer::buildSkids(const Effects& effects) {
    vertices_.clear();
    for (const SkidPiece& piece : effects.skidPieces()) {
        const glm::vec4 color(kSkidColor, piece.opacity);
        const glm::vec2 corners[] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
        for (int i = 0; i < 4; ++i) {
            vertices_.push_back({piece.corners[static_cast<std::size_t>(i)], color, corners[i], 0.0f, 0.0f});
        }
    }
    upload(skids_, vertices_);
    // Remembered so that draw skips the rebuild until the version moves again.
    skidVersion_ = effects.skidVersion();
}

// Builds camera-facing squares, then reshapes those that spin or streak. glm indexes columns
// first, so view[0][0], view[1][0], view[2][0] reads along a row.
void EffectsDrawer::buildParticles(const Effects& effects, const CameraView& camera) {
    // The view's first two rows are the camera's right and up in the world.
    const glm::vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    const glm::vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
    vertices_.clear();
    for (const Particle& p : effects.particles()) {
        // The share of life remaining. A zero life gives 0, so the particle is transparent and
        // nothing divides by zero. With life 3, alpha is full until age 2 and half at 2.5.
        const float left = p.life > 0.0f ? 1.0f - p.age / p.life : 0.0f;
        glm::vec4 color = p.color;
        color.a *= std::min(1.0f, left * 3.0f);  // fades over the last third of its life
        const float half = p.size * 0.5f;
        glm::vec3 across = right * half;
        glm::vec3 along = up * half;
        float round = 1.0f;
        if (p.spin != 0.0f) {
            // A flat speck that turns as it falls: its square tilts with its age.
            const float a = p.spin * p.age;
            across = (right * std::cos(a) + up * std::sin(a)) * half;
            // The cosine factor squeezes the height to nothing at a quarter turn, as if the speck
            // were seen edge-on. The 0.7 makes the two axes turn at different rates.
            along = (up * std::cos(a * 0.7f) - right * std::sin(a * 0.7f)) * (half * std::abs(std::cos(a)));
            round = 0.0f;
        } else if (p.glow > 0.5f && glm::length(p.velocity) > 1.0f) {
            // A spark streaks along its flight.
            const glm::vec3 v = p.velocity - camera.forward * glm::dot(p.velocity, camera.forward);
            // v is the velocity without its part along the view. When the spark flies almost
            // straight at or away from the camera, nothing is left to normalize, so it stays a
            // plain square.
            if (glm::length(v) > 1e-3f) {
                // At speed 10 and size 0.1, the half length is 0.05 + 0.2 = 0.25 and the half
                // width 0.0175.
                along = glm::normalize(v) * (half + glm::length(p.velocity) * 0.02f);
                across = glm::normalize(glm::cross(along, camera.forward)) * (half * 0.35f);
            }
        }
        const glm::vec2 corners[] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
        for (const glm::vec2& c : corners) {
            vertices_.push_back({p.position + across * c.x + along * c.y, color, c, round, p.glow});
        }
    }
    upload(particles_, vertices_);
}

void EffectsDrawer::draw(const Effects& effects, const CameraView& camera, const glm::vec3& light) {
    if (effects.skidPieces().empty() && effects.particles().empty()) {
        return;
    }
    if (effects.skidVersion() != skidVersion_) {
        buildSkids(effects);
    }
    buildParticles(effects, camera);
    ShaderProgram& s = shader();
    s.use();
    s.set("uViewProj", camera.viewProjection());
    s.set("uLight", light);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Scene depth still hides effects behind solid things, but translucent quads leave no depth
    // that would cut into each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);  // skid marks lie on the road without fighting it
    drawBatch(skids_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawBatch(particles_);
    // Depth writes must be back on before the next depth clear, since the mask applies to clears
    // too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::sdl_gl
