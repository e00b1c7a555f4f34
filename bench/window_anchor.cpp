// Anchor of the window figures: the least a program needs to draw the game's level 1 frame at 1280x720
// with SDL2 and OpenGL 3.3: the very triangles the game drew (read from bench_window_frame's dump), with
// one plain lit shader and, when the game's sun casts shadows (by day), one shadow-map pass of the game's
// size over the same casters. No sky, no UI, no minimap. Prints frame_ms (mean frame, swap and glFinish
// included), frame_cpu_ms (CPU time of all threads per frame), draws, first_frame_s (process start to the
// first frame shown) and peak_MB (the process's peak resident memory).
//
//   bench_window_anchor DUMP [--frames N]      default: 2 s of frames

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/host/ProcessClock.h"

namespace {

// CPU time of every thread of the process, in milliseconds.
double cpuMilliseconds() {
    // User and system time are added below because driver work in the kernel counts as cost too. A
    // timeval of 1 s and 250000 us becomes 1000 + 250 = 1250 ms.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Only the vertex array is kept: it records the attribute layout and both buffers, so binding it
// is enough to draw.
struct Mesh {
    GLuint vao = 0;
    GLsizei indexCount = 0;
};

// One draw call. The mesh field is an index into View::meshes; readDump keeps just the items whose
// index is in range, so drawItems indexes without a check.
struct Item {
    std::uint32_t mesh = 0;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool castsShadow = false;
};

struct View {
    glm::mat4 viewProjection{1.0f};
    glm::mat4 lightViewProjection{1.0f};
    bool shadows = false;
    std::vector<Mesh> meshes;
    std::vector<Item> items;
};

// Takes interleaved vertices of six floats, position then normal, and 32-bit triangle indices. An
// OpenGL context must be current.
Mesh upload(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices) {
    Mesh m;
    m.indexCount = static_cast<GLsizei>(indices.size());
    GLuint vbo = 0, ebo = 0;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ebo);
    // The element buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray and before the unbinding at the end. Otherwise glDrawElements would find
    // no indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The stride is 24 bytes: the position sits at byte 0 and the normal at byte 12. Locations 0
    // and 1 match the layout qualifiers in kVertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return m;
}

// The frame as bench_window_frame wrote it; false when the file is missing or short.
bool readDump(const char* path, View& v) {
    std::ifstream in(path, std::ios::binary);
    auto get = [&in](void* p, std::size_t n) { in.read(static_cast<char*>(p), std::streamsize(n)); };
    auto getInt = [&get]() {
        // Once the stream has failed, further reads store nothing, so the zero stays and a count
        // read past the end asks for no data.
        std::uint32_t x = 0;
        get(&x, sizeof x);
        return x;
    };
    get(glm::value_ptr(v.viewProjection), 64);
    get(glm::value_ptr(v.lightViewProjection), 64);
    // The order of reads must mirror writeDump exactly, as the format has no tags. Two 64-byte
    // matrices and this 4-byte flag put the mesh count at byte 132.
    v.shadows = getInt() != 0;
    const std::uint32_t meshes = in ? getInt() : 0;
    for (std::uint32_t i = 0; i < meshes && in; ++i) {
        // The file stores a vertex count, not a float count: 100 vertices mean 600 floats, or 2400
        // bytes.
        std::vector<float> vertices(std::size_t(getInt()) * 6);
        get(vertices.data(), vertices.size() * 4);
        std::vector<std::uint32_t> indices(getInt());
        get(indices.data(), indices.size() * 4);
        // Uploading while reading means the context has to exist before readDump is called. After
        // a short read the mesh is still uploaded, but the loop then stops and the function
        // returns false.
        v.meshes.push_back(upload(vertices, indices));
    }
    const std::uint32_t items = in ? getInt() : 0;
    for (std::uint32_t i = 0; i < items && in; ++i) {
        Item item;
        item.mesh = getInt();
        get(glm::value_ptr(item.model), 64);
        get(glm::value_ptr(item.color), 16);
        item.castsShadow = getInt() != 0;
        if (item.mesh < v.meshes.size()) {
            v.items.push_back(item);
        }
    }
    // A file that did not open leaves the stream failed too, so one test covers missing and short
    // files. A frame with no drawable item is refused as well.
    return bool(in) && !v.items.empty();
}

// Both programs use this vertex shader. For the depth pass, drawItems puts the sun's matrix into
// viewProjection, so the same code renders from the sun's side.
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

// The sun's clip coordinates run from -1 to 1 and are mapped to the texture's 0 to 1, so 0 becomes
// 0.5. Subtracting 0.002 from the depth keeps a surface from shadowing itself through rounding.
// Ambient light is 0.45, so a diffuse term of 0.5 gives 0.45 + 0.275 = 0.725 of the item's color.
const char* kFragment = R"(#version 330 core
in vec3 worldNormal;
in vec4 lightPosition;
uniform vec4 color;
uniform vec3 toLight;
uniform sampler2DShadow shadowMap;
uniform int shadows;
out vec4 fragColor;
void main() {
    vec3 p = lightPosition.xyz / lightPosition.w * 0.5 + 0.5;
    float lit = shadows == 1 ? texture(shadowMap, vec3(p.xy, p.z - 0.002)) : 1.0;
    float diffuse = max(dot(normalize(worldNormal), toLight), 0.0) * lit;
    fragColor = vec4(color.rgb * (0.45 + 0.55 * diffuse), color.a);
})";

// The shadow pass needs depth alone, which the pipeline writes without any shader output.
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

struct Renderer {
    static constexpr int kShadowMapSize = 2048;  // the game's
    // These initializers compile and link before the constructor body runs, so a Renderer may be
    // created only with a current context.
    GLuint lit = program(kFragment);
    GLuint depth = program(kDepthFragment);
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    glm::vec3 toLight = glm::normalize(glm::vec3(0.55f, 0.75f, 0.4f));

    Renderer() {
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        // The default minifying filter expects mipmaps, and this texture has a single level;
        // without this line it would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Needed by sampler2DShadow: a lookup returns the result of comparing the reference depth
        // with the stored one, not the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // There is no color attachment, and the draw buffer belongs to the bound framebuffer, so
        // it is switched off while shadowFramebuffer is bound.
        glDrawBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Draws the items in dump order with either program and returns the number of draw calls.
    // Uniforms a program does not use have location -1, which OpenGL ignores, so the depth program
    // can share this code.
    int drawItems(GLuint p, const View& v, bool castersOnly) {
        glUseProgram(p);
        glUniformMatrix4fv(glGetUniformLocation(p, "viewProjection"), 1, GL_FALSE,
                           glm::value_ptr(p == depth ? v.lightViewProjection : v.viewProjection));
        glUniformMatrix4fv(glGetUniformLocation(p, "lightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(v.lightViewProjection));
        glUniform3fv(glGetUniformLocation(p, "toLight"), 1, glm::value_ptr(toLight));
        glUniform1i(glGetUniformLocation(p, "shadowMap"), 0);
        glUniform1i(glGetUniformLocation(p, "shadows"), v.shadows ? 1 : 0);
        const GLint model = glGetUniformLocation(p, "model"), color = glGetUniformLocation(p, "color");
        int draws = 0;
        for (const Item& item : v.items) {
            if (castersOnly && !item.castsShadow) {
                continue;
            }
            // An alpha of 0.5 is blended and 1.0 is not. Blending is switched off again after the
            // draw so that the next opaque item does not inherit it.
            const bool seeThrough = item.color.a < 0.99f;
            if (seeThrough) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            }
            glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
            glUniform4fv(color, 1, glm::value_ptr(item.color));
            glBindVertexArray(v.meshes[item.mesh].vao);
            glDrawElements(GL_TRIANGLES, v.meshes[item.mesh].indexCount, GL_UNSIGNED_INT, nullptr);
            if (seeThrough) {
                glDisable(GL_BLEND);
            }
            ++draws;
        }
        return draws;
    }

    int frame(const View& v) {
        glEnable(GL_DEPTH_TEST);
        int draws = 0;
        // The shadow map must be filled before the lit pass samples it. Without shadows the pass
        // is skipped and the shader takes 1.0 instead of reading the map.
        if (v.shadows) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
            glViewport(0, 0, kShadowMapSize, kShadowMapSize);
            glClear(GL_DEPTH_BUFFER_BIT);
            draws += drawItems(depth, v, true);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        // The shadow pass leaves a 2048x2048 viewport behind, so the window's size is set again
        // each frame.
        glViewport(0, 0, 1280, 720);
        glClearColor(0.42f, 0.64f, 0.93f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        // Casters count twice when shadows are on: 100 items with 40 casters make 140 draws.
        return draws + drawItems(lit, v, false);
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::ProcessClock::secondsSinceStart();
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window_anchor DUMP [--frames N]\n");
        return 2;
    }
    // Zero stands for the two-second run. It also results from a missing option or a value atoi
    // cannot read.
    const int frames = argc > 3 && std::strcmp(argv[2], "--frames") == 0 ? std::atoi(argv[3]) : 0;
    // The last argument 0 keeps a value the caller has already set. Both variables must be in
    // place before SDL and the OpenGL driver start up and read them.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_window_anchor: %s\n", SDL_GetError());
        return 1;
    }
    // The attributes apply to windows and contexts created afterwards, so they come before
    // SDL_CreateWindow.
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
    SDL_GL_SetSwapInterval(1);
    View view;
    if (!readDump(argv[1], view)) {
        std::fprintf(stderr, "bench_window_anchor: cannot read the frame dump %s\n", argv[1]);
        return 1;
    }
    {
        Renderer renderer;
        // The first frame is drawn outside the measured loop, so one-time driver work does not
        // enter the mean.
        int draws = renderer.frame(view);
        SDL_GL_SwapWindow(window);
        // Waits until the GPU work is complete; otherwise the clock would be read while the frame
        // was still being drawn.
        glFinish();
        std::printf("first_frame_s=%.4f\n", engine::ProcessClock::secondsSinceStart());
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const double cpuAtStart = cpuMilliseconds();
        int n = 0;
        // A positive count fixes the number of frames; zero or a negative one runs until two
        // seconds have passed. The check comes between frames, so the last one may end later, and
        // n divides the real elapsed time.
        for (; frames > 0 ? n < frames : Clock::now() - start < std::chrono::seconds(2); ++n) {
            draws = renderer.frame(view);
            SDL_GL_SwapWindow(window);
            glFinish();
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / n;
        // This can exceed frame_ms: two threads busy for the same 10 ms add up to 20 ms.
        std::printf("frame_cpu_ms=%.4f\n", (cpuMilliseconds() - cpuAtStart) / n);
        std::printf("frame_ms=%.4f\nframes=%d\ndraws=%d\nitems=%zu\n", ms, n, draws, view.items.size());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, so 204800 prints as 200.0.
    std::printf("peak_MB=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
