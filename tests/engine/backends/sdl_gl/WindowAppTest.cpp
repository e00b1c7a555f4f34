/*
 * Runs whole window sessions and checks how they end, what they draw and what they report. The
 * fixture fills `options` for a hidden window with a fixed time step and loads a sample level; a
 * test then changes a few options and hands them to `app.run` with the engine. The hooks in the
 * options are called from inside `run`, so that is where tests steer the loop and look at its
 * state between frames. The last test leaves the app out and drives a GlRenderer directly.
 */
#include "engine/backends/sdl_gl/WindowApp.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/host/DesktopHost.h"
#include "support/EngineFixture.h"
#include "support/SampleScenes.h"

namespace {

using engine::sdl_gl::WindowApp;
using engine::sdl_gl::WindowOptions;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the buffer getenv points to may change once the
            // variable is set again.
            old_ = old;
        }
        // A null value removes the variable, which is different from setting it to an empty
        // string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name has to outlive this object; string literals do.
    const char* name_;
    // Empty when the variable did not exist before, in which case the destructor removes it again.
    std::optional<std::string> old_;
};

class WindowAppTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        gl_test::useOffscreenVideo();
        options.hidden = true;
        options.width = gl_test::kWidth;
        options.height = gl_test::kHeight;
        options.renderSize = {gl_test::kWidth, gl_test::kHeight};
        options.shadowMapSize = 1024;
        options.maxFramesPerSecond = 0;
        // With a fixed step `beforeFrame` gets exactly this dt, however long a frame really takes.
        // The test that feeds its own clock sets it to 0.
        options.fixedFrameSeconds = 1.0f / 60.0f;
        options.audio = false;
        options.fonts = engine::DesktopHost().fontFiles();
        load([this](engine::Scene& s) { sample_scenes::buildLevel(*engine, s, false); });
    }
    std::string outputPath(const std::string& name) const {
        const std::string dir = std::string(CURBSIDE_BINARY_DIR) + "/window-test-output";
        std::filesystem::create_directories(dir);
        return dir + "/" + name;
    }

    WindowOptions options;
    WindowApp app;
};

TEST_F(WindowAppTest, TheSessionEndsWhenTheScriptSaysSoAndTheScreenshotIsThatFrame) {
    int calls = 0;
    options.beforeFrame = [&calls](engine::Engine&, float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
        // The fifth call returns false, yet that frame is still finished and counted, so the
        // session has 5 frames and not 4.
        return ++calls < 5;
    };
    options.screenshotPath = outputPath("session.png");
    // A picture left by an earlier run would otherwise satisfy the read below.
    std::filesystem::remove(options.screenshotPath);
    ASSERT_EQ(app.run(*engine, options), WindowApp::kRunOk) << app.error();
    EXPECT_EQ(app.stats().frames, 5);
    EXPECT_EQ(engine->time().frameCount, 5u);
    EXPECT_GT(app.stats().secondsToFirstFrame, 0.0);
    engine::RgbaImage shot;
    std::string error;
    ASSERT_TRUE(engine::ImageFile::readPng(options.screenshotPath, shot, error)) << error;
    EXPECT_EQ(shot.width, gl_test::kWidth);
    EXPECT_EQ(shot.height, gl_test::kHeight);
    EXPECT_TRUE(log.contains("window: 640x360, OpenGL"));
}

TEST_F(WindowAppTest, TheGameQuittingOrTheFrameLimitEndsTheLoop) {
    options.beforeFrame = [](engine::Engine& e, float) {
        // A count of 2 is seen just before the third frame. That frame still completes after the
        // quit, which gives 3 frames in the stats.
        if (e.time().frameCount == 2) {
            e.platform().quit();
        }
        // Stays true throughout, so only the quit can end this session.
        return true;
    };
    ASSERT_EQ(app.run(*engine, options), WindowApp::kRunOk);
    EXPECT_EQ(app.stats().frames, 3);
    // With the hook gone, the frame limit is left to end the second run, on the same engine that
    // was asked to quit in the first.
    options.beforeFrame = nullptr;
    options.maxFrames = 2;
    WindowApp second;
    EXPECT_EQ(second.run(*engine, options), WindowApp::kRunOk);
}

TEST_F(WindowAppTest, LosingFocusPausesThroughTheAppsHookOnceUntilFocusComesBack) {
    int lost = 0;
    int gained = 0;
    options.onFocusLost = [&lost](engine::Engine&) { ++lost; };
    options.onFocusGained = [&gained](engine::Engine&) { ++gained; };
    options.beforeFrame = [](engine::Engine& e, float) {
        auto push = [](Uint8 what) {
            SDL_Event ev{};
            ev.type = SDL_WINDOWEVENT;
            ev.window.event = what;
            // SDL copies the event into its queue, so a local one is enough.
            SDL_PushEvent(&ev);
        };
        // Two events that both mean the window lost attention arrive together; they must count as
        // one loss.
        if (e.time().frameCount == 1) {
            push(SDL_WINDOWEVENT_FOCUS_LOST);
            push(SDL_WINDOWEVENT_MINIMIZED);
        }
        // Frames have to go on while focus is away, or the count would not reach 3. Being restored
        // is enough to count as focus regained, with no separate focus event.
        if (e.time().frameCount == 3) {
            push(SDL_WINDOWEVENT_RESTORED);
        }
        return e.time().frameCount < 5;
    };
    ASSERT_EQ(app.run(*engine, options), WindowApp::kRunOk);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(gained, 1);
}

TEST_F(WindowAppTest, WithoutADisplayNoWindowIsOfferedUnlessADriverIsNamed) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    {
        // Its own block, so the variable is back to its old value before the next guard saves it.
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        EXPECT_FALSE(WindowApp::displayAvailable());
    }
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    EXPECT_TRUE(WindowApp::displayAvailable());
}

TEST_F(WindowAppTest, AWindowThatCannotOpenIsReportedInOneLine) {
    // SDL has no driver of this name, so the window cannot be opened.
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    EXPECT_EQ(app.run(*engine, options), WindowApp::kRunNoWindow);
    EXPECT_FALSE(app.error().empty());
    EXPECT_EQ(app.error().find('\n'), std::string::npos);
}

TEST_F(WindowAppTest, AScreenshotThatCannotBeWrittenIsReportedAfterTheSession) {
    options.maxFrames = 1;
    // The folder does not exist, so writing fails only once the session has run. The result code
    // differs from a window failure, and the message must carry the path.
    options.screenshotPath = "/nonexistent-folder/shot.png";
    EXPECT_EQ(app.run(*engine, options), WindowApp::kRunScreenshotFailed);
    EXPECT_NE(app.error().find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST_F(WindowAppTest, WithADummySoundDeviceTheClipsComeAPartAFrameAfterTheFirstFrameThenTheDevice) {
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    options.audio = true;
    options.maxFrames = 6;
    std::vector<long> clipFrames;  // the frames on screen at each call
    options.addClips = [&](engine::AudioSystem& audio) {
        // Read inside the hook, so it tells how many frames were finished when each clip was asked
        // for.
        clipFrames.push_back(app.stats().frames);
        audio.addClip(
            {"engine" + std::to_string(clipFrames.size()), 0.1f, 44100, std::vector<float>(4410, 0.25f)});
        // True asks for another call after the next frame; the third call returns false and ends
        // the loading.
        return clipFrames.size() < 3;
    };
    long deviceFrame = 0;  // the first frame that begins with the device open
    options.beforeFrame = [&](engine::Engine& e, float) {
        // The hook runs before its frame is counted, hence the 1 added: an output first seen with
        // 4 frames done belongs to frame 5.
        if (deviceFrame == 0 && e.audio().output()) {
            deviceFrame = app.stats().frames + 1;
        }
        return true;
    };
    ASSERT_EQ(app.run(*engine, options), WindowApp::kRunOk);
    EXPECT_TRUE(app.stats().audioDevice);
    EXPECT_EQ(clipFrames, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(deviceFrame, 5);  // opened after frame 4, a frame of its own
    EXPECT_TRUE(engine->audio().clip("engine3") && !engine->audio().clip("engine3")->samples.empty());
    // The session takes its device away from the engine when it ends, while the clips stay loaded.
    EXPECT_EQ(engine->audio().output(), nullptr);
}

// Frames that come 10 a second, unevenly (whole display refreshes), on a clock the test feeds: the game
// advances as far as the clock did, in steps of at most 0.1 s.
TEST_F(WindowAppTest, FramesOfATenthOfASecondOnAverageKeepGameTimeWithRealTime) {
    options.fixedFrameSeconds = 0.0f;
    options.maxFrames = 61;
    // The five gaps add up to 0.5 s, so they average 0.1 s, but 7/60 and 8/60 are over the 0.1 s
    // step limit. Their surplus has to be made up in later, shorter frames, or game time would
    // fall behind the clock.
    const double gaps[] = {5.0 / 60.0, 7.0 / 60.0, 6.0 / 60.0, 8.0 / 60.0, 4.0 / 60.0};
    double now = 50.0;
    int calls = 0;
    options.clock = [&] {
        // The first reading stays at 50, so 61 readings span 60 gaps: 12 rounds of 0.5 s, ending
        // at 56.
        if (calls > 0) {
            now += gaps[(calls - 1) % 5];
        }
        ++calls;
        return now;
    };
    float longest = 0.0f;
    options.beforeFrame = [&](engine::Engine&, float dt) {
        longest = std::max(longest, dt);
        return true;
    };
    const double gameAtStart = engine->time().time;
    ASSERT_EQ(app.run(*engine, options), WindowApp::kRunOk) << app.error();
    // The clock must be read exactly once a frame; a second reading would use up a gap and spoil
    // the sums below.
    ASSERT_EQ(calls, 61);
    // The first frame is 1/60 s; the 60 after it follow 6 s of the clock, less what is carried.
    EXPECT_NEAR(engine->time().time - gameAtStart, 1.0 / 60.0 + (now - 50.0), 0.1);
    EXPECT_GE(engine->time().time - gameAtStart, 1.0 / 60.0 + (now - 50.0) - 0.1);
    EXPECT_LE(longest, 0.1f + 1e-6f);
}

TEST_F(WindowAppTest, WithNoSoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
    options.audio = true;
    options.maxFrames = 2;
    ASSERT_EQ(app.run(*engine, options), WindowApp::kRunOk);
    EXPECT_FALSE(app.stats().audioDevice);
    // Counts the lines instead of looking for one, so a message repeated on the second frame would
    // fail the test.
    int lines = 0;
    for (const auto& line : log.lines()) {
        lines += line.find("the game runs silent") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(WindowAppTest, WithoutAScreenshotFramesGoStraightToTheWindowAndLookTheSame) {
    // At the window's own size and with no screenshot to take, the frame is drawn into the window itself
    // (no copy): what the window holds after the first frame is that frame. (The offscreen driver's
    // window keeps its one buffer across the swap.)
    options.renderSize = {0, 0};
    engine::RgbaImage shown;
    options.beforeFrame = [&](engine::Engine&, float) {
        // One frame is finished here and the next has not been drawn, so the window still holds
        // the first.
        if (app.stats().frames == 1) {
            EXPECT_TRUE(app.renderer()->drawsToWindow());
            shown.width = gl_test::kWidth;
            shown.height = gl_test::kHeight;
            std::vector<std::uint8_t> raw(static_cast<std::size_t>(shown.width * shown.height * 4));
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            // Rows come without padding, as the size of `raw` and the value of `row` assume.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, shown.width, shown.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
            const std::size_t row = static_cast<std::size_t>(shown.width) * 4;
            // OpenGL hands back the bottom row first while the image starts at the top, so rows
            // are copied last to first. Testing before the decrement lets the unsigned index run
            // from 359 down to 0 without wrapping round.
            for (std::size_t y = static_cast<std::size_t>(shown.height); y-- > 0;) {
                shown.pixels.insert(shown.pixels.end(), raw.begin() + static_cast<long>(y * row),
                                    raw.begin() + static_cast<long>((y + 1) * row));
            }
            // The window's alpha is not part of the picture; making each pixel opaque leaves only
            // the colours to compare.
            for (std::size_t i = 3; i < shown.pixels.size(); i += 4) {
                shown.pixels[i] = 255;
            }
        }
        return app.stats().frames < 1;
    };
    ASSERT_EQ(app.run(*engine, options), WindowApp::kRunOk) << app.error();
    ASSERT_FALSE(shown.pixels.empty());
    gl_test::expectMatchesReference(shown, "level_day");
}

TEST_F(WindowAppTest, TheOpenGlEsShadersDrawTheSameFrameAsTheDesktopOnes) {
    // Opened before the renderer, which needs a current context, and as the earlier local it is
    // also destroyed after it.
    auto window = gl_test::openWindow(engine::sdl_gl::GlProfile::Es30);
    ASSERT_TRUE(window);
    engine::sdl_gl::GlRenderer renderer(*engine, engine::sdl_gl::GlProfile::Es30,
                                        {1024, engine::DesktopHost().fontFiles()});
    renderer.setFrameSize({gl_test::kWidth, gl_test::kHeight});
    engine->input().setScreenSize({gl_test::kWidth, gl_test::kHeight});
    engine->setRenderer(&renderer);
    frames(1);
    // The renderer is a local and goes away before the fixture's engine, so the engine has to let
    // go of it.
    engine->setRenderer(nullptr);
    gl_test::expectMatchesReference(renderer.capture(), "level_day");
}

}  // namespace
