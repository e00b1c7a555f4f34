// Window backend figures on the software renderer: the frame time of a level-like scene at 1280x720
// (2048 shadow map, soft shadows, HUD and minimap), the time from process start to the first frame on
// screen, and the peak memory of the process. Run with LP_NUM_THREADS=2 for the reference figures
// (the benchmark sets it when it is not set).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/GlWindow.h"
#include "engine/backends/sdl_gl/WindowApp.h"
#include "support/SampleScenes.h"

namespace {

using namespace engine::sdl_gl;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void useSoftwareRendererSettings() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
}

// Opens the game's window through the entry point the app uses and stops after the first frame.
void BM_TimeToFirstFrame(benchmark::State& state) {
    useSoftwareRendererSettings();
    for (auto _ : state) {
        engine::Engine engine;
        engine.log().setEchoToStderr(false);
        engine.loadSceneNow("level",
                            [&engine](engine::Scene& s) { sample_scenes::buildLevel(engine, s, false); });
        WindowOptions options;
        options.hidden = true;
        options.maxFrames = 1;
        options.audio = false;
        WindowApp app;
        if (app.run(engine, options) != WindowApp::kRunOk) {
            state.SkipWithError(app.error().c_str());
            return;
        }
        state.counters["first_frame_s_from_process_start"] = app.stats().secondsToFirstFrame;
    }
}
BENCHMARK(BM_TimeToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// One frame of the level: game update, shadow pass, world, minimap, HUD, finished by the renderer.
void BM_LevelFrame1280x720(benchmark::State& state) {
    useSoftwareRendererSettings();
    GlWindowSettings settings;
    settings.hidden = true;
    std::string error;
    auto window = GlWindow::open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine engine;
    engine.log().setEchoToStderr(false);
    const bool night = state.range(0) != 0;
    engine.loadSceneNow("level", [&](engine::Scene& s) { sample_scenes::buildLevel(engine, s, night); });
    GlRenderer renderer(engine, GlProfile::Core33, GlRenderer::Settings{2048});
    renderer.setFrameSize({1280, 720});
    engine.input().setScreenSize({1280.0f, 720.0f});
    engine.setRenderer(&renderer);
    engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
        renderer.framebuffer().blitToWindow({1280, 720});
        window->swap();
        glFinish();
    }
    state.counters["draws"] = static_cast<double>(renderer.lastItemCount());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMegabytes();
    engine.setRenderer(nullptr);
}
BENCHMARK(BM_LevelFrame1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
