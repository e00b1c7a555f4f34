/*
 * Checks the mixer sample by sample: sources start and stop voices, and the test pulls the mixed
 * output by hand instead of letting an audio device do so. The fixture registers a four-sample
 * clip, makes the mixer the engine's audio output and creates one source. Each pull moves the
 * voices on, so a test's expected values depend on what it pulled before. Changes to pause, pitch
 * or volume are followed by a call to update() before the next pull.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioMixer;
using engine::AudioSource;

constexpr int kRate = 1000;  // device rate = clip rate: one clip sample per output frame

class AudioMixerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        // At 1000 samples a second, 0.004 s is four samples. They all differ, so an output value
        // tells which sample was read.
        engine->audio().addClip({"ramp", 0.004f, kRate, {0.1f, 0.2f, 0.3f, 0.4f}});
        engine->audio().setOutput(&mixer);
        load([this](engine::Scene& s) {
            source = &s.createObject("speaker").addComponent<AudioSource>();
            source->clipName = "ramp";
        });
    }
    // The mixer is a member of this fixture while the engine comes from its base class, so the
    // mixer is destroyed first and must be detached before that.
    void TearDown() override { engine->audio().setOutput(nullptr); }

    // Returns frames * channels interleaved values, so 6 frames on 2 channels make 12 floats.
    std::vector<float> pull(int frames, int channels = 1) {
        std::vector<float> out(static_cast<std::size_t>(frames * channels));
        mixer.mix(out.data(), frames, channels);
        return out;
    }

    AudioMixer mixer{kRate};
    AudioSource* source = nullptr;
};

void expectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "at " << i;
    }
}

TEST_F(AudioMixerTest, PausedTheMixerPlaysSilenceAndEveryVoiceGoesOnFromWhereItStood) {
    source->playOneShot("ramp");
    expectSamples(pull(2), {0.1f, 0.2f});
    engine->audio().setPaused(true);
    mixer.update(engine->audio());
    expectSamples(pull(3), {0.0f, 0.0f, 0.0f});
    engine->audio().setPaused(false);
    mixer.update(engine->audio());
    // Two of the four samples were played before the pause and none during it, leaving 0.3 and
    // 0.4, then silence.
    expectSamples(pull(3), {0.3f, 0.4f, 0.0f});
}

TEST_F(AudioMixerTest, AOneShotPlaysItsSamplesOnceOnEveryChannelAndThenFallsSilent) {
    source->playOneShot("ramp");
    expectSamples(pull(6, 2), {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioMixerTest, ALoopingSourceWrapsAroundItsClip) {
    source->loop = true;
    source->play();
    expectSamples(pull(6), {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f});
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(AudioMixerTest, PitchSetDuringPlayReachesTheVoiceAtTheNextUpdate) {
    source->play();
    source->pitch = 2.0f;
    engine->runFrame(1.0f / 60.0f);
    mixer.update(engine->audio());
    // Nothing was pulled before the update, so the voice still stands at the start. Stepping by
    // two reads samples 0 and 2, and the third step is past the end.
    expectSamples(pull(3), {0.1f, 0.3f, 0.0f});
}

TEST_F(AudioMixerTest, VolumeAndMasterVolumeScaleTheMix) {
    source->volume = 0.5f;
    engine->audio().setMasterVolume(0.5f);
    source->play();
    mixer.update(engine->audio());
    // The first sample times both volumes: 0.1 * 0.5 * 0.5 = 0.025.
    expectSamples(pull(1), {0.025f});
}

TEST_F(AudioMixerTest, StoppingASourceSilencesItsClipAndItsOneShots) {
    source->loop = true;
    source->play();
    source->playOneShot("ramp");
    source->stop();
    expectSamples(pull(2), {0.0f, 0.0f});
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioMixerTest, PlayingAgainRestartsTheOwnClipAndLeavesOneShotsPlaying) {
    source->play();
    source->playOneShot("ramp");
    pull(2);
    source->play();
    // The restarted clip gives samples 0 and 1 again while the one-shot goes on with 2 and 3, and
    // the mix is their sum.
    expectSamples(pull(2), {0.1f + 0.3f, 0.2f + 0.4f});
}

TEST_F(AudioMixerTest, ADestroyedOrDisabledSourceLeavesNoVoiceBehind) {
    source->loop = true;
    source->play();
    source->object().setActive(false);
    // Deactivating drops the voice at once, with no frame in between; the destroyed object below
    // is checked after a frame.
    EXPECT_EQ(mixer.voiceCount(), 0u);
    source->object().setActive(true);
    source->play();
    source->object().destroy();
    frames(1);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(AudioMixerTest, SourcesAlreadyPlayingWhenTheMixerArrivesAreHeard) {
    engine->audio().setOutput(nullptr);
    source->loop = true;
    source->play();
    engine->audio().setOutput(&mixer);
    // The source started while no output was set, so the mixer has to pick it up from the audio
    // system.
    mixer.adoptPlaying(engine->audio());
    expectSamples(pull(2), {0.1f, 0.2f});
}

TEST_F(AudioMixerTest, LoudMixesAreClippedToFullScale) {
    engine->audio().addClip({"loud", 0.001f, kRate, {0.9f}});
    for (int i = 0; i < 3; ++i) {
        source->playOneShot("loud");
    }
    // Three voices of 0.9 add up to 2.7, which is held at 1.0.
    expectSamples(pull(1), {1.0f});
}

}  // namespace
