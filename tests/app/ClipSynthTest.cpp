/*
 * Checks the synthesised sounds as sample data, without playing them: first the level, length and
 * loop seam of what make() returns, then how addMissing and Batch fill an AudioSystem. Both
 * filling tests put in a "click" with one sample beforehand; it must survive, so they expect one
 * clip fewer than names() lists.
 */
#include "app/detail/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"

namespace {

using app::ClipSynth;

TEST(ClipSynthTest, EveryClipIsAudibleAndStaysWithinFullScale) {
    for (std::string_view name : ClipSynth::names()) {
        const engine::AudioClip clip = ClipSynth::make(name);
        ASSERT_FALSE(clip.samples.empty()) << name;
        float peak = 0.0f;
        for (float s : clip.samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 1.0f) << name;
        // Rules out a clip that has samples but is as good as silent.
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_NEAR(clip.lengthSeconds, static_cast<float>(clip.samples.size()) / ClipSynth::kSampleRate,
                    1e-4f);
    }
}

TEST(ClipSynthTest, LoopingClipsJoinWithoutAClick) {
    for (std::string_view name : {"music", "menumusic", "engine"}) {
        const engine::AudioClip clip = ClipSynth::make(name);
        ASSERT_GT(clip.samples.size(), 2u);
        // On repeat the first sample follows the last, so that jump should be like the step
        // between two neighbours. With back -0.01, front 0 and next 0.01, both are 0.01 and differ
        // by 0.
        const float seam = clip.samples.front() - clip.samples.back();
        const float step = clip.samples[1] - clip.samples[0];
        EXPECT_LT(std::abs(seam - step), 0.02f) << name;
    }
}

TEST(ClipSynthTest, MissingAndSilentPlaceholderClipsAreFilledWhileRealClipsAreKept) {
    engine::AudioSystem audio;
    audio.addClip({"click", 0.001f, 44100, {0.5f}});
    // Twenty seconds long but without samples: a placeholder, which counts as missing, so it is
    // among the clips added.
    audio.addClip({"music", 20.0f, 44100, {}});
    const int added = ClipSynth::addMissing(audio);
    EXPECT_EQ(added, static_cast<int>(ClipSynth::names().size()) - 1);
    ASSERT_EQ(audio.clip("click")->samples.size(), 1u);
    EXPECT_FALSE(audio.clip("music")->samples.empty());
    EXPECT_EQ(ClipSynth::addMissing(audio), 0);
}

// A batch adds at most one clip a step, the music loops over several steps, and its clips are the ones
// make() gives.
TEST(ClipSynthTest, ABatchMakesTheSameClipsAPartAtATime) {
    engine::AudioSystem audio;
    audio.addClip({"click", 0.001f, 44100, {0.5f}});
    ClipSynth::Batch batch(audio);
    std::size_t clips = audio.clips().size();
    int steps = 0;
    for (bool more = true; more; ++steps) {
        more = batch.step();
        EXPECT_LE(audio.clips().size(), clips + 1);
        clips = audio.clips().size();
    }
    EXPECT_FALSE(batch.step());
    EXPECT_EQ(batch.added(), static_cast<int>(ClipSynth::names().size()) - 1);
    // A step adds at most one clip, so at least nine steps ended without a new one: the work on
    // longer clips is spread out.
    EXPECT_GT(steps, batch.added() + 8);
    EXPECT_EQ(audio.clip("click")->samples.size(), 1u);
    for (std::string_view name : {"music", "hit"}) {
        EXPECT_EQ(audio.clip(name)->samples, ClipSynth::make(name).samples) << name;
    }
}

TEST(ClipSynthTest, AnUnknownNameGivesASilentClip) {
    EXPECT_TRUE(ClipSynth::make("no such sound").samples.empty());
}

}  // namespace
