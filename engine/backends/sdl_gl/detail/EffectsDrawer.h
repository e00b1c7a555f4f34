#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/backends/sdl_gl/GlProfile.h"
#include "engine/backends/sdl_gl/detail/PassClock.h"
#include "engine/backends/sdl_gl/detail/ShaderProgram.h"
#include "engine/render/CameraView.h"

namespace engine {
class Effects;
}

namespace engine::sdl_gl {

// Draws the world's passing effects over the opaque scene: the skid marks in one draw (their buffer
// uploaded only when they change) and every particle as a camera-facing quad in a second draw. Blended,
// depth-tested, writing no depth.
class EffectsDrawer {
  public:
    explicit EffectsDrawer(GlProfile profile, PassClock& clock);
    ~EffectsDrawer();
    EffectsDrawer(const EffectsDrawer&) = delete;
    EffectsDrawer& operator=(const EffectsDrawer&) = delete;

    // `light` tints what does not shine by itself (dim by night).
    void draw(const Effects& effects, const CameraView& camera, const glm::vec3& light);

    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 corner;  // -1..1 across the quad
        float round;       // 1: a soft disc, 0: a square with soft sides
        float glow;        // 1: shines by itself
    };

  private:
    struct Batch {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        std::size_t quadsInIndices = 0;
        GLsizei quads = 0;
    };
    void makeBatch(Batch& b);
    void upload(Batch& b, const std::vector<Vertex>& vertices);
    void drawBatch(const Batch& b);
    void buildSkids(const Effects& effects);
    void buildParticles(const Effects& effects, const CameraView& camera);
    ShaderProgram& shader();

    GlProfile profile_;
    PassClock& clock_;
    std::unique_ptr<ShaderProgram> shader_;
    Batch skids_;
    Batch particles_;
    std::uint64_t skidVersion_ = ~0ull;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine::sdl_gl
