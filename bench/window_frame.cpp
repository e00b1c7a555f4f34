// Window figures of the real game on the software renderer, at 1280x720 with the game's own settings.
//
//   bench_window_frame day|night DUMP [--frames N]
//       plays the way a player does into level 1 (day or night mode), then runs N frames unpaced (default
//       120) and prints frame_ms (mean, swap and glFinish included), frame_cpu_ms (the CPU time of all the
//       process's threads per frame, steadier on a busy machine), draws (per frame), peak_MB, and the
//       frame pass by pass (pass_NAME_ms, pass_NAME_draws; measured over further frames that wait for the
//       GPU at each pass boundary). DUMP receives the frame's triangles for bench_window_anchor.
//   bench_window_frame start
//       the game's own start, as `curbside` does it (display check, data, scenes, window, audio), to its
//       first frame on screen: prints first_frame_s (from process start) and peak_MB.
//
// Run with SDL_VIDEODRIVER=offscreen and LP_NUM_THREADS set for comparable figures.

#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/WindowDriver.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/WindowApp.h"
#include "engine/host/DesktopHost.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// CPU time of every thread of the process (the software renderer's included), in milliseconds: steadier
// than wall time on a busy machine.
double cpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A throwaway folder for the preferences and the script.
fs::path scratchFolder() {
    fs::path dir = fs::temp_directory_path() / ("curbside-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

// A first launch into level 1: consent, menu, mode (1 day, 2 night), garage, level panel, objective closed.
std::string levelScript(int mode) {
    return "wait 0.5\ntap AdsManager.SetGDPRActivation(true)\nwait 3.5\nwait 2\n"
           "tap Menu_UI_Controllers.TapToPlay\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.ModePanelButtonsCall(" +
           std::to_string(mode) +
           ")\nwait 0.5\n"
           "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.SelectLevel(1)\ntap Menu_UI_Controllers.Play\n"
           "wait 1.5\ntap Generic_UI_Controllers.ObjectiveOk\nwait 0.5\n";
}

std::optional<app::Options> optionsFor(const fs::path& dir, const std::string& script) {
    std::vector<std::string> args = {"--prefs", (dir / "prefs.txt").string()};
    if (!script.empty()) {
        std::ofstream(dir / "script.txt") << script;
        args.insert(args.end(), {"--script", (dir / "script.txt").string()});
    }
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    auto parsed = app::parseOptions(static_cast<int>(argv.size()), argv.data());
    if (auto* error = std::get_if<app::OptionsError>(&parsed)) {
        std::fprintf(stderr, "bench_window_frame: %s\n", error->message.c_str());
        return std::nullopt;
    }
    return std::get<app::Options>(parsed);
}

// Writes the world pass's triangles: camera and sun matrices, whether the sun casts shadows, the meshes
// (positions and normals, read back from their buffers) and the items drawing them.
void writeDump(const engine::sdl_gl::SceneDrawer& scene, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    auto put = [&out](const void* p, std::size_t n) {
        out.write(static_cast<const char*>(p), std::streamsize(n));
    };
    auto putInt = [&put](std::uint32_t v) { put(&v, sizeof v); };
    put(glm::value_ptr(scene.lastViewProjection()), 64);
    put(glm::value_ptr(scene.lastLightViewProjection()), 64);
    putInt(scene.lastShadows() ? 1 : 0);
    std::map<const engine::sdl_gl::GpuMesh*, std::uint32_t> meshIndex;
    for (const auto& item : scene.items()) {
        meshIndex.emplace(item.mesh, static_cast<std::uint32_t>(meshIndex.size()));
    }
    putInt(static_cast<std::uint32_t>(meshIndex.size()));
    std::vector<const engine::sdl_gl::GpuMesh*> byIndex(meshIndex.size());
    for (const auto& [mesh, index] : meshIndex) {
        byIndex[index] = mesh;
    }
    for (const auto* mesh : byIndex) {
        GLint vertexBytes = 0;
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, mesh->vbo);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
        std::vector<float> vertices(static_cast<std::size_t>(vertexBytes) / sizeof(float));
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
        std::vector<std::uint32_t> indices(static_cast<std::size_t>(mesh->indexCount));
        glBindBuffer(GL_COPY_READ_BUFFER, mesh->ebo);
        glGetBufferSubData(GL_COPY_READ_BUFFER, 0, GLsizeiptr(indices.size() * 4), indices.data());
        const std::size_t count = vertices.size() / 10;  // position, normal, tint
        putInt(static_cast<std::uint32_t>(count));
        for (std::size_t v = 0; v < count; ++v) {
            put(&vertices[v * 10], 6 * sizeof(float));
        }
        putInt(static_cast<std::uint32_t>(indices.size()));
        put(indices.data(), indices.size() * 4);
    }
    putInt(static_cast<std::uint32_t>(scene.items().size()));
    for (const auto& item : scene.items()) {
        putInt(meshIndex[item.mesh]);
        put(glm::value_ptr(item.model), 64);
        put(glm::value_ptr(item.color), 16);
        putInt(item.castsShadow ? 1 : 0);
    }
}

// The session's frames once the level is in play: warm-up, measured frames, then timed passes.
struct LevelFrames {
    int warmup = 30;
    int measured = 120;
    int timed = 30;
    int frame = -1;  // -1: still on the way into the level
    Clock::time_point measureStart;
    double frameMs = 0.0;
    double frameCpuMs = 0.0;
    double cpuAtStart = 0.0;
    double draws = 0.0;
    std::size_t drawsAtStart = 0;

    // Called before each frame in the level; false ends the session.
    bool step(engine::sdl_gl::GlRenderer& renderer) {
        glFinish();  // the previous frame is on screen
        ++frame;
        auto& clock = renderer.passClock();
        if (frame == warmup) {
            measureStart = Clock::now();
            cpuAtStart = cpuMilliseconds();
            drawsAtStart = clock.draws();
        } else if (frame == warmup + measured) {
            frameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - measureStart).count() / measured;
            frameCpuMs = (cpuMilliseconds() - cpuAtStart) / measured;
            draws = static_cast<double>(clock.draws() - drawsAtStart) / measured;
            measureStart = Clock::now();
            clock.reset();
            clock.setTiming(true);
        } else if (frame == warmup + measured + timed) {
            clock.setTiming(false);
            const double timedMs =
                std::chrono::duration<double, std::milli>(Clock::now() - measureStart).count() / timed;
            double passesMs = 0.0;
            for (const auto& p : clock.passes()) {
                std::printf("pass_%.*s_ms=%.3f\npass_%.*s_draws=%.1f\n", int(p.name.size()), p.name.data(),
                            p.milliseconds / timed, int(p.name.size()), p.name.data(),
                            double(p.draws) / timed);
                passesMs += p.milliseconds / timed;
            }
            std::printf("pass_update_present_ms=%.3f\npass_update_present_draws=0\n", timedMs - passesMs);
            return false;
        }
        return true;
    }
};

int runLevel(int mode, const std::string& dump, int frames) {
    const fs::path dir = scratchFolder();
    auto options = optionsFor(dir, levelScript(mode));
    if (!options) {
        return 2;
    }
    engine::DesktopHost host;
    app::GameSession session(*options, host);
    if (auto failed = session.prepare()) {
        return *failed;
    }
    LevelFrames level;
    level.measured = frames;
    bool reached = false;
    const int status =
        app::runWindow(session, [&](engine::sdl_gl::WindowOptions& window, engine::sdl_gl::WindowApp& app) {
            window.hidden = true;
            window.maxFramesPerSecond = 0;
            auto scripted = window.beforeFrame;
            window.beforeFrame = [&app, &level, &reached, &dump, scripted](engine::Engine& e, float dt) {
                if (!reached) {
                    if (scripted(e, dt)) {
                        return true;
                    }
                    reached = e.activeSceneIndex() == 2;
                    if (!reached) {
                        return false;  // the script failed (already said) or did not reach the level
                    }
                }
                const bool more = level.step(*app.renderer());
                if (!more) {
                    writeDump(app.renderer()->sceneDrawer(), dump);
                }
                return more;
            };
        });
    fs::remove_all(dir);
    if (status != 0 || !reached) {
        std::fprintf(stderr, "bench_window_frame: the game did not reach level 1 (status %d)\n", status);
        return status != 0 ? status : 3;
    }
    std::printf("frame_ms=%.4f\nframe_cpu_ms=%.4f\ndraws=%.1f\npeak_MB=%.1f\n", level.frameMs,
                level.frameCpuMs, level.draws, peakMegabytes());
    return 0;
}

// As `curbside` starts: the display check, the session's set-up, the window run up to its first frame.
int runStart() {
    const fs::path dir = scratchFolder();
    auto options = optionsFor(dir, "");
    if (!options || !app::windowAvailable()) {
        std::fprintf(stderr, "bench_window_frame: no window can open here\n");
        return 1;
    }
    engine::DesktopHost host;
    app::GameSession session(*options, host);
    if (auto failed = session.prepare()) {
        return *failed;
    }
    double firstFrame = 0.0;
    const int status = app::runWindow(
        session, [&firstFrame](engine::sdl_gl::WindowOptions& window, engine::sdl_gl::WindowApp& app) {
            window.hidden = true;
            // The window app stamps the first frame once it is on screen; the second frame ends the run.
            window.beforeFrame = [&firstFrame, &app](engine::Engine&, float) {
                firstFrame = app.stats().secondsToFirstFrame;
                return app.stats().frames == 0;
            };
        });
    fs::remove_all(dir);
    if (status != 0) {
        return status;
    }
    std::printf("first_frame_s=%.4f\npeak_MB=%.1f\n", firstFrame, peakMegabytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "start") {
        return runStart();
    }
    if ((what == "day" || what == "night") && argc > 2) {
        const int frames = argc > 4 && std::strcmp(argv[3], "--frames") == 0 ? std::atoi(argv[4]) : 120;
        return runLevel(what == "day" ? 1 : 2, argv[2], std::max(frames, 1));
    }
    std::fprintf(stderr, "usage: bench_window_frame day|night DUMP [--frames N] | start\n");
    return 2;
}
