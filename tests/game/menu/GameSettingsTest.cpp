/*
 * Works the settings panel through its buttons and slider and compares the labels with the stored
 * preferences and the audio sources. Tests that need a stored value write it before openSettings,
 * because the panel reads the store when the menu is loaded. From there each press must change
 * label and store together. The last tests go beyond the panel, to the click sound and to a level
 * that starts with the music switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"
#include "game/core/PreferenceKeys.h"
#include "game/hud/SoundManager.h"
#include "game/menu/MenuFixture.h"

namespace {

using Lines = std::vector<std::string>;
namespace keys = game::keys;

// Settings that merely opening the panel must leave unstored. Sound and music are not listed,
// because their defaults are written.
const char* const kSettingKeys[] = {"transmision", "SteeringControlType", "tiltsensitivity", "metrics"};

class GameSettingsTest : public menu_test::MenuFixture {
  protected:
    // The journal and the audio events are cleared after the tap, so that the click of the
    // settings button itself is not counted by the tests.
    void openSettings() {
        loadMenu();
        tap("MenuCanvas/HeaderPanel/SettingsButton");
        journal.clear();
        engine->audio().clearEvents();
    }
    std::string label(const char* name) { return text(std::string("MenuCanvas/SettingPanel/") + name); }
    void press(const char* name) { tap(std::string("MenuCanvas/SettingPanel/") + name); }
    bool playing(const char* source) {
        return obj(std::string("Audio/") + source).getComponent<engine::AudioSource>()->isPlaying();
    }
    // Counts the clicks since the last clearing and then clears again, so two calls in a row never
    // count the same click twice.
    int clicksHeard() {
        int n = 0;
        for (const auto& e : engine->audio().events()) {
            n += e.kind == engine::AudioEvent::Kind::PlayOneShot && e.clip == "click";
        }
        engine->audio().clearEvents();
        return n;
    }
};

TEST_F(GameSettingsTest, OnAFreshInstallThePanelShowsTheDefaultsAndStoresOnlySoundAndMusic) {
    openSettings();
    EXPECT_EQ(label("TransmissionText"), "Automatic");
    EXPECT_EQ(label("SteerText"), "Arrow buttons");
    EXPECT_EQ(obj("MenuCanvas/SettingPanel/TiltSlider").getComponent<engine::Slider>()->value, 0.5f);
    EXPECT_EQ(label("MetricsText"), "KMH");
    EXPECT_EQ(label("MusicText"), "ON");
    EXPECT_EQ(label("SoundText"), "ON");
    EXPECT_EQ(pref(keys::sound), 1);
    EXPECT_EQ(pref(keys::music), 1);
    // A default on display looks the same as a stored one, so the store itself is asked whether
    // the key exists.
    for (const char* key : kSettingKeys) {
        EXPECT_FALSE(engine->prefs().hasKey(key)) << key;
    }
    EXPECT_TRUE(playing("Music"));
    EXPECT_TRUE(playing("Effects"));
}

TEST_F(GameSettingsTest, StoredSettingsAreShownAndTheTogglesFlipFromThem) {
    struct Case {
        const char* button;
        const char* labelName;
        std::string_view key;
        int stored;
        const char* shown;
        const char* afterPress;
        int storedAfter;
    };
    // In the row with 7 the panel falls back to Automatic, so the first press stores 2 and not a
    // neighbour of 7. Sound behaves differently: any value but 0 counts as on, so 3 shows ON and
    // the press stores 0.
    const Case cases[] = {
        {"TransmissionButton", "TransmissionText", keys::transmision, 2, "Manual", "Automatic", 1},
        {"TransmissionButton", "TransmissionText", keys::transmision, 1, "Automatic", "Manual", 2},
        // A value outside the set counts as absent, as the level start reads it.
        {"TransmissionButton", "TransmissionText", keys::transmision, 7, "Automatic", "Manual", 2},
        {"MetricsButton", "MetricsText", keys::metrics, 2, "MPH", "KMH", 1},
        {"MetricsButton", "MetricsText", keys::metrics, 1, "KMH", "MPH", 2},
        {"MusicButton", "MusicText", keys::music, 0, "OFF", "ON", 1},
        {"MusicButton", "MusicText", keys::music, 1, "ON", "OFF", 0},
        {"SoundButton", "SoundText", keys::sound, 0, "OFF", "ON", 1},
        {"SoundButton", "SoundText", keys::sound, 3, "ON", "OFF", 0},
    };
    // The menu is loaded anew for each case over the same store. The second press must lead back
    // to the first label, which shows that the toggle has two states even when it began from a
    // value outside the set.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " from " << c.stored);
        engine->prefs().setInt(c.key, c.stored);
        openSettings();
        EXPECT_EQ(label(c.labelName), c.shown);
        press(c.button);
        EXPECT_EQ(label(c.labelName), c.afterPress);
        EXPECT_EQ(pref(c.key), c.storedAfter);
        press(c.button);
        EXPECT_EQ(label(c.labelName), c.shown);
    }
}

TEST_F(GameSettingsTest, TheSteeringSelectorStepsBothWaysAndWraps) {
    struct Case {
        int stored;
        const char* button;
        const char* shown;
        int storedAfter;
    };
    // The ring is 1 wheel, 2 arrow buttons, 3 tilt. Next from 3 wraps to 1 and previous from 1
    // wraps to 3.
    const Case cases[] = {
        {2, "SteerNext", "Tilt", 3},
        {2, "SteerPrev", "Steering wheel", 1},
        {3, "SteerNext", "Steering wheel", 1},
        {1, "SteerPrev", "Tilt", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.button);
        engine->prefs().setInt(keys::SteeringControlType, c.stored);
        openSettings();
        press(c.button);
        EXPECT_EQ(label("SteerText"), c.shown);
        EXPECT_EQ(pref(keys::SteeringControlType), c.storedAfter);
        // One press gives exactly one click signal and raises neither of the other signals the
        // journal listens to.
        EXPECT_EQ(journal.lines, Lines{"ClickSoundEvent"});
        journal.clear();
    }
}

TEST_F(GameSettingsTest, AStoredSteeringTypeOutsideTheSetShowsTheDefaultAndStepsFromIt) {
    // 7, 0 and -1 lie on both sides of the set 1..3. Each is treated as the default 2, so one step
    // forward stores 3.
    for (const int stored : {7, 0, -1}) {
        SCOPED_TRACE(stored);
        engine->prefs().setInt(keys::SteeringControlType, stored);
        openSettings();
        EXPECT_EQ(label("SteerText"), "Arrow buttons");
        press("SteerNext");
        EXPECT_EQ(label("SteerText"), "Tilt");
        EXPECT_EQ(pref(keys::SteeringControlType), 3);
    }
}

TEST_F(GameSettingsTest, DraggingTheTiltSliderStoresEveryValueItPassesAsAFloat) {
    openSettings();
    const engine::ScreenRect r = engine->ui().screenRect(obj("MenuCanvas/SettingPanel/TiltSlider"));
    const float y = r.center().y;
    using Type = engine::PointerEvent::Type;
    std::vector<float> stored;
    // Presses at the left edge, drags to the middle and releases at the right edge. The store is
    // read after each frame: 0.1 at the edge, 1.05 in the middle, and still 1.05 after the
    // release, although the pointer is then at the far end.
    for (const auto& [type, t] : {std::pair{Type::Down, 0.0f}, {Type::Move, 0.5f}, {Type::Up, 1.0f}}) {
        engine->input().pushPointer({type, 0, {r.min.x + r.size().x * t, y}});
        frames(1);
        // The fallback of -1 lies outside the values expected here, so a missing key cannot pass
        // as a stored one.
        stored.push_back(engine->prefs().getFloat(keys::tiltsensitivity, -1.0f));
    }
    EXPECT_FLOAT_EQ(stored[0], 0.1f);
    EXPECT_FLOAT_EQ(stored[1], 1.05f);
    EXPECT_FLOAT_EQ(stored[2], 1.05f) << "the release adds no value";
    EXPECT_EQ(engine->prefs().values().at("tiltsensitivity").kind, engine::PreferenceValue::Kind::Float);
}

TEST_F(GameSettingsTest, TurningTheSoundOffSilencesItsOwnClickAndTurningItOnIsHeard) {
    openSettings();
    // The effects source has to be stopped before the click would play, or switching off would
    // still be heard. Switching on works the other way round: the source runs first, and then
    // exactly one click is played.
    press("SoundButton");
    EXPECT_FALSE(playing("Effects"));
    EXPECT_EQ(clicksHeard(), 0);
    press("SoundButton");
    EXPECT_TRUE(playing("Effects"));
    EXPECT_EQ(clicksHeard(), 1);
}

TEST_F(GameSettingsTest, MusicSwitchedOffInTheMenuStaysOffWhenTheLevelStarts) {
    // Both sources are set to play on awake, so silence in the level can come only from the stored
    // setting. The effects source is the control: it must still play. The builder runs when scene
    // 2 is loaded, so it may be set before the menu is opened.
    level = [](engine::Scene& s) {
        engine::SceneObject& audio = s.createObject("Audio");
        auto& music = audio.addChild("Music").addComponent<engine::AudioSource>();
        music.playOnAwake = true;
        auto& effects = audio.addChild("Effects").addComponent<engine::AudioSource>();
        effects.playOnAwake = true;
        auto& sound = audio.addChild("Sound").addComponent<game::SoundManager>();
        sound.backGroundMusicSource = &music;
        sound.generalMusicSource = &effects;
    };
    openSettings();
    press("MusicButton");
    EXPECT_FALSE(playing("Music"));
    press("CloseButton");
    engine->loadScene(2);
    frames(2);
    EXPECT_FALSE(playing("Music"));
    EXPECT_TRUE(playing("Effects"));
    EXPECT_EQ(pref(keys::music), 0);
}

}  // namespace
