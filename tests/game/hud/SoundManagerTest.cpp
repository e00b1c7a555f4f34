/*
 * Drives the level's sound manager through game signals, two direct calls and the pause buttons,
 * and checks which audio calls come out and which of the two sources is left playing. Each test
 * begins with start, which stores the two switches before it loads the level, so that start-up
 * already sees them. It then closes the opening dialog and drains the record of audio calls. After
 * that, heard() returns only what was caused since the previous heard(), which is why the order of
 * those calls within a test matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PreferenceKeys.h"
#include "game/hud/HudFixture.h"
#include "game/hud/SoundManager.h"

namespace {

using game::EventManager;
using Heard = std::vector<std::string>;
namespace keys = game::keys;

class SoundManagerTest : public hud_test::HudFixture {
  protected:
    // Loads the level with the switches stored as given (nullopt: never stored).
    void start(std::optional<int> sound, std::optional<int> music) {
        // The first pair fixes the element type for the whole list, so the second can be a plain
        // brace list. For example, start(1, std::nullopt) stores 1 under the sound key and removes
        // the music key.
        for (auto [key, v] : {std::pair{keys::sound, sound}, {keys::music, music}}) {
            if (v) {
                engine->prefs().setInt(key, *v);
            } else {
                // A test may call start several times, and a value left by an earlier call would
                // otherwise pass for "never stored".
                engine->prefs().deleteKey(key);
            }
        }
        loadLevelShowingObjective();
        tap("Canvas/ObjectiveDialoge/OkButton");
        // The result is dropped on purpose: it empties the record of whatever loading and closing
        // the dialog caused.
        heard();
    }
    bool playing(const char* source) {
        return obj(std::string("All Audio Sources/") + source)
            .getComponent<engine::AudioSource>()
            ->isPlaying();
    }
    game::SoundManager& sound() { return *obj("All Audio Sources/Sound").getComponent<game::SoundManager>(); }
};

struct StartCase {
    std::optional<int> sound, music;
    bool effects, musicPlays;
};

TEST_F(SoundManagerTest, AtStartUpASwitchThatIsOffOrNeverStoredStopsItsSource) {
    const StartCase cases[] = {
        {std::nullopt, std::nullopt, false, false},
        {1, 1, true, true},
        {1, 0, true, false},
        {0, 1, false, true},
        {2, 2, true, true},  // neither 0 nor absent: not stopped
    };
    for (const auto& c : cases) {
        // The -9 only labels a switch that was never stored, so the first row is traced as
        // "-9/-9".
        SCOPED_TRACE(testing::Message() << c.sound.value_or(-9) << "/" << c.music.value_or(-9));
        start(c.sound, c.music);
        EXPECT_EQ(playing("Effects"), c.effects);
        EXPECT_EQ(playing("Music"), c.musicPlays);
    }
}

TEST_F(SoundManagerTest, PauseStopsBothSourcesAndResumeRestartsOnlyThoseSwitchedOnExactly) {
    struct Case {
        int sound, music;
        Heard onResume;
    };
    // The value 2 separates the two rules: it does not stop a source at start-up, yet resuming
    // restarts a source only for exactly 1. The stops are expected in every row, even for effects
    // that were off from the start.
    const Case cases[] = {
        {1, 1, {"Play Music", "Play Effects"}},
        {0, 1, {"Play Music"}},
        {2, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sound << "/" << c.music);
        start(c.sound, c.music);
        EventManager::GamePauseEvent.Raise(true);
        EXPECT_EQ(heard(), (Heard{"Stop Music", "Stop Effects"}));
        EventManager::GamePauseEvent.Raise(false);
        EXPECT_EQ(heard(), c.onResume);
    }
}

TEST_F(SoundManagerTest, ClicksAndCheckpointsPlayOnceOverTheEffectsOnlyWhileSoundIsOn) {
    for (const auto& [sound, expected] : {std::pair{1, Heard{"OneShot click", "OneShot checkpoint"}},
                                          std::pair{0, Heard{}}, std::pair{2, Heard{}}}) {
        SCOPED_TRACE(sound);
        start(sound, 1);
        EventManager::ClickSoundEvent.Raise();
        EventManager::CheckPointPickEvent.Raise();
        EXPECT_EQ(heard(), expected);
    }
}

TEST_F(SoundManagerTest, WithSoundOnACompletionStopsEverythingAndPlaysTheJingleElseTheMusicPlaysOn) {
    start(1, 1);
    EventManager::GameCompleteEvent.Raise();
    EXPECT_EQ(heard(), (Heard{"Stop Music", "Stop Effects", "OneShot complete"}));

    // With sound off, the completion makes no audio call at all, so the music started by the load
    // is still playing.
    start(0, 1);
    EventManager::GameCompleteEvent.Raise();
    EXPECT_EQ(heard(), Heard{});
    EXPECT_TRUE(playing("Music"));
}

TEST_F(SoundManagerTest, FailureAndTimeUpStopBothSourcesAndAContinueRestartsThem) {
    for (auto* outcome : {&EventManager::GameFailEvent, &EventManager::GameTimeUpEvent}) {
        start(1, 1);
        outcome->Raise();
        EXPECT_FALSE(playing("Music"));
        EXPECT_FALSE(playing("Effects"));
        EventManager::ResetVehicleEvent.Raise();
        EXPECT_TRUE(playing("Music"));
        EXPECT_TRUE(playing("Effects"));
    }
}

TEST_F(SoundManagerTest, TheSettingsPanelsCallsPlayOrStopWhateverTheSwitchesSay) {
    // Both switches are off, so whatever plays afterwards comes from the calls alone. The argument
    // says whether to stop: false starts the source and true stops it.
    start(0, 0);
    sound().StopBackGroundSound(false);
    sound().StopGenericSoundSound(false);
    EXPECT_TRUE(playing("Music"));
    EXPECT_TRUE(playing("Effects"));
    sound().StopBackGroundSound(true);
    EXPECT_FALSE(playing("Music"));
}

TEST_F(SoundManagerTest, PauseAndResumeButtonsAreHeardAsTheSwitchesAllow) {
    start(1, 1);
    tap("Canvas/PauseButton");
    // The click is recorded after the stops, so it is still played once although the effects
    // source has just been stopped.
    EXPECT_EQ(heard(), (Heard{"Stop Music", "Stop Effects", "OneShot click"}));
    tap("Canvas/PauseDialoge/ResumeButton");
    EXPECT_EQ(heard(), (Heard{"Play Music", "Play Effects", "OneShot click"}));
}

}  // namespace
