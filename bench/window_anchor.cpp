// Anchor of the window figures: the least a program needs to draw the window benchmark's course at
// 1280x720 with SDL2 and OpenGL 3.3: one 2048 shadow-map pass and one lit pass of the same boxes (every
// mesh of the course drawn as a box of its size and colour, seen from the same camera), no sky, no UI.
// Prints day_ms and night_ms (mean frame, swap and glFinish included; night only darkens the colours),
// first_frame_s (process start to the first frame shown), peak_MB (the process's peak resident memory) and
// the frame count.
//
//   bench_window_anchor [--frames N]      default: 2 s of frames for each of day and night

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/backends/sdl_gl/CameraView.h"
#include "engine/backends/sdl_gl/ProcessClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/SampleScenes.h"

namespace {

// Holds copied values only, no pointer into the scene, so it stays valid after the engine that
// built the course is gone.
struct Box {
    glm::mat4 model;
    glm::vec4 color;
};

struct View {
    glm::mat4 viewProjection{1.0f};
    std::vector<Box> boxes;
};

// The benchmark's course, read as boxes and a camera.
View courseView() {
    // This engine lives only for the length of the call. No GL call is made here, and what the
    // frames need leaves by value in the returned View.
    engine::Engine engine;
    engine.log().setEchoToStderr(false);
    View v;
    engine.loadSceneNow("level",
                        [&engine](engine::Scene& s) { sample_scenes::buildLevel(engine, s, false); });
    const engine::Camera* camera = nullptr;
    engine.activeScene().forEachComponent([&](engine::Component& c) {
        if (!c.isActiveAndEnabled()) {
            return;
        }
        // A null camera matches at once; after that only a strictly greater depth replaces the
        // choice, so the first camera met wins a tie.
        if (auto* r = dynamic_cast<engine::MeshRenderer*>(&c)) {
            // Read from right to left: the unit box is scaled to size, shifted by offset in the
            // object's space, then placed in the world. With size (2, 1, 4) and offset (0, 0.5,
            // 0), corner (0.5, 0.5, 0.5) becomes (1, 0.5, 2), then (1, 1, 2) before localToWorld.
            const glm::mat4 model = glm::scale(glm::translate(c.object().localToWorld(), r->offset), r->size);
            v.boxes.push_back({model, r->material ? r->material->color : glm::vec4(0.8f)});
        } else if (auto* cam = dynamic_cast<engine::Camera*>(&c);
                   cam && (!camera || cam->depth > camera->depth)) {
            camera = cam;
        }
    });
    // With no active camera the view projection stays the identity. The aspect ratio here has to
    // match the window and the lit pass's viewport, or the picture is stretched.
    if (camera) {
        const auto& o = camera->object();
        v.viewProjection = glm::perspective(glm::radians(camera->fieldOfView), 1280.0f / 720.0f,
                                            camera->nearPlane, camera->farPlane) *
                           engine::sdl_gl::CameraView::viewFrom(o.position(), o.rotation());
    }
    return v;
}

// Shared by both programs. The attribute locations 0 and 1 are the ones boxMesh fills. A face
// normal scaled along its own axis only changes length, which the fragment shader's normalize
// undoes.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
out vec3 worldNormal;
out vec4 lightPosition;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldNormal = mat3(model) * normal;
    lightPosition = lightViewProjection * world;
    gl_Position = viewProjection * world;
})";

const char* kFragment = R"(#version 330 core
in vec3 worldNormal;
in vec4 lightPosition;
uniform vec4 color;
uniform vec3 toLight;
uniform sampler2DShadow shadowMap;
out vec4 fragColor;
void main() {
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    float lit = texture(shadowMap, vec3(p.xy, p.z - 0.002));
    float diffuse = max(dot(normalize(worldNormal), toLight), 0.0) * lit;
    fragColor = vec4(color.rgb * (0.45 + 0.55 * diffuse), 1.0);
})";

const char* kDepthFragment = R"(#version 330 core
void main() {})";

GLuint compile(GLenum kind, const char* text) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

GLuint program(const char* fragment) {
    GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(p);
    return p;
}

// A unit box centred on the origin: 36 vertices of position and normal.
GLuint boxMesh() {
    // 3 axes x 2 sides x 6 vertices gives the 36 that drawBoxes passes to glDrawArrays, at 6
    // floats each.
    std::vector<float> data;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), w(0.0f);
            // For axis 0 and side 1, n is +x, u is y and w is z, so the corners lie at x = 0.5. u
            // and w don't flip with the side, so opposite faces wind opposite ways; this relies on
            // face culling staying off, the GL default.
            n[axis] = side;
            u[(axis + 1) % 3] = 1.0f;
            w[(axis + 2) % 3] = 1.0f;
            const glm::vec3 c = 0.5f * n;
            const glm::vec3 corners[4] = {c - 0.5f * u - 0.5f * w, c + 0.5f * u - 0.5f * w,
                                          c + 0.5f * u + 0.5f * w, c - 0.5f * u + 0.5f * w};
            for (int i : {0, 1, 2, 0, 2, 3}) {
                data.insert(data.end(), {corners[i].x, corners[i].y, corners[i].z, n.x, n.y, n.z});
            }
        }
    }
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each vertex takes 24 bytes, the normal starting at byte 12. The vertex array records the
    // buffer along with the layout, so binding the returned name is enough to draw.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    return vao;
}

struct Renderer {
    // These initialisers already call GL, so a context must be current before a Renderer is
    // constructed.
    GLuint lit = program(kFragment);
    GLuint depth = program(kDepthFragment);
    GLuint box = boxMesh();
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    glm::mat4 lightViewProjection{1.0f};
    glm::vec3 toLight = glm::normalize(glm::vec3(0.55f, 0.75f, 0.4f));

    Renderer() {
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 2048, 2048, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        // The texture has a single level, while the default minifying filter expects mipmaps and
        // would leave it incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Makes a lookup return the result of the depth comparison, as sampler2DShadow requires,
        // instead of the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        glDrawBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The map covers 160 x 160 units, about 0.08 units a texel. The light's eye sits 150 units
        // from the origin, so the origin falls near the middle of the 1 to 300 depth range.
        lightViewProjection = glm::ortho(-80.0f, 80.0f, -80.0f, 80.0f, 1.0f, 300.0f) *
                              glm::lookAt(toLight * 150.0f, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    }

    void drawBoxes(GLuint p, const View& v, float shade) {
        glUseProgram(p);
        // The depth pass draws from the light by taking its matrix as the view projection.
        // Uniforms a program doesn't use have location -1, which GL ignores, so one routine serves
        // both programs.
        glUniformMatrix4fv(glGetUniformLocation(p, "viewProjection"), 1, GL_FALSE,
                           glm::value_ptr(p == depth ? lightViewProjection : v.viewProjection));
        glUniformMatrix4fv(glGetUniformLocation(p, "lightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(lightViewProjection));
        glUniform3fv(glGetUniformLocation(p, "toLight"), 1, glm::value_ptr(toLight));
        glUniform1i(glGetUniformLocation(p, "shadowMap"), 0);
        const GLint model = glGetUniformLocation(p, "model"), color = glGetUniformLocation(p, "color");
        glBindVertexArray(box);
        for (const Box& b : v.boxes) {
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(b.model));
            const glm::vec4 c = b.color * shade;
            glUniform4fv(color, 1, glm::value_ptr(c));
            glDrawArrays(GL_TRIANGLES, 0, 36);
        }
    }

    void frame(const View& v, bool night) {
        // Needed by the shadow pass too: with the depth test off, GL writes no depth and the map
        // would keep its cleared value.
        glEnable(GL_DEPTH_TEST);
        // The shadow map must be filled first, since the lit pass samples it. Each pass sets its
        // own viewport because the two targets differ in size.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glViewport(0, 0, 2048, 2048);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawBoxes(depth, v, 1.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1280, 720);
        glClearColor(night ? 0.03f : 0.42f, night ? 0.04f : 0.64f, night ? 0.11f : 0.93f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Unit 0 is the one drawBoxes gives to the shadowMap uniform.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        drawBoxes(lit, v, night ? 0.4f : 1.0f);
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::sdl_gl::ProcessClock::secondsSinceStart();
    int frames = 0;
    // Text that isn't a number gives 0, and any count not above 0 leaves the timed run in place.
    if (argc > 2 && std::strcmp(argv[1], "--frames") == 0) {
        frames = std::atoi(argv[2]);
    }
    // The final 0 keeps a value the caller has already set. Both are set before SDL_Init, which
    // reads the video driver's name.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_window_anchor: %s\n", SDL_GetError());
        return 1;
    }
    // SDL applies these attributes when the window and context are created, so they must come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_window_anchor: %s\n", SDL_GetError());
        return 1;
    }
    // Where the driver honours this, a swap waits for the display's refresh and that wait counts
    // in the frame times.
    SDL_GL_SetSwapInterval(1);
    const View view = courseView();
    {
        // Renderer has no destructor; its GL objects go when the context is deleted below.
        Renderer renderer;
        renderer.frame(view, false);
        SDL_GL_SwapWindow(window);
        // Waits until the drawing is really done; otherwise the clock could be read with commands
        // still queued.
        glFinish();
        std::printf("first_frame_s=%.4f\n", engine::sdl_gl::ProcessClock::secondsSinceStart());
        for (bool night : {false, true}) {
            using Clock = std::chrono::steady_clock;
            const auto start = Clock::now();
            int n = 0;
            // In the timed run the clock is checked before each frame, so the last one may end
            // past 2 s. The mean therefore uses the real elapsed time and count: 120 frames in
            // 2.01 s give 16.75 ms.
            for (; frames > 0 ? n < frames : Clock::now() - start < std::chrono::seconds(2); ++n) {
                renderer.frame(view, night);
                SDL_GL_SwapWindow(window);
                glFinish();
            }
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / n;
            std::printf("%s_ms=%.4f\nframes=%d\nboxes=%zu\n", night ? "night" : "day", ms, n,
                        view.boxes.size());
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. Being a peak, it also covers the engine used to read
    // the course.
    std::printf("peak_MB=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
