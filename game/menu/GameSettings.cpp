/*
 * Keeps the settings panel's labels, the stored preferences and the running sound in step. At
 * start setAllPrefs reads the keys into flags and an index and writes the labels; after that the
 * button handlers work from that cached state, update the label and store the new value. Graphics
 * is the exception: it has no cached flag and is read through GraphicsChoice each time. The sound
 * and music flags mean off, the reverse of the stored 1 for on.
 */
#include "game/menu/GameSettings.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "game/core/Enumerations.h"
#include "game/core/EventManager.h"
#include "game/core/GraphicsChoice.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/StoredEnumeration.h"
#include "game/hud/SoundManager.h"

namespace game {
namespace {

constexpr int kSteeringChoices = 3;
constexpr int kDefaultTransmission = static_cast<int>(eVehicleTransmitionType::Automatic);
constexpr int kDefaultSteering = static_cast<int>(eSteerControlType::SteeringButton);

void write(engine::Text* text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

const char* onOff(bool on) {
    return on ? "ON" : "OFF";
}

const char* highLow(bool low) {
    return low ? "Low" : "High";
}

}  // namespace

void GameSettings::onStart() {
    setAllPrefs();
}

void GameSettings::click() {
    EventManager::ClickSoundEvent.Raise();
}

void GameSettings::showSteering() {
    // steerText is filled from outside and may hold fewer than three entries; the old label then
    // stays, though SetSteering still stores the choice.
    if (sCount >= 0 && sCount < static_cast<int>(steerText.size())) {
        write(SteerControlText, steerText[static_cast<std::size_t>(sCount)]);
    }
}

void GameSettings::setAllPrefs() {
    engine::Preferences& prefs = engine().prefs();

    // A stored transmission or steering type outside its set counts as absent, as at the level start.
    tbool = StoredEnumeration::Read(prefs, keys::transmision, {1, 2}).value_or(kDefaultTransmission) !=
            kDefaultTransmission;
    write(TransmissionText, tbool ? "Manual" : "Automatic");

    // Stored types run from 1 to 3 and sCount from 0 to 2, so it can index steerText directly.
    sCount =
        StoredEnumeration::Read(prefs, keys::SteeringControlType, {1, 2, 3}).value_or(kDefaultSteering) - 1;
    showSteering();

    if (tiltSlider) {
        tiltSlider->setValueWithoutNotify(
            prefs.getFloat(keys::tiltsensitivity, keys::tiltsensitivityDefault));
    }

    // There is no set check here: a stored value other than KMH shows as MPH.
    mbool = prefs.getInt(keys::metrics, static_cast<int>(eSpeedoMeterUnitType::KMH)) !=
            static_cast<int>(eSpeedoMeterUnitType::KMH);
    write(MetricsText, mbool ? "MPH" : "KMH");

    // The default is stored, not just assumed: VehicleManager reads this key with a fallback of 0,
    // which it treats as off.
    if (!prefs.hasKey(keys::sound)) {
        prefs.setInt(keys::sound, 1);
    }
    soundBool = prefs.getInt(keys::sound, 1) == 0;
    write(Sound, onOff(!soundBool));
    if (checksound) {
        checksound->StopGenericSoundSound(soundBool);
    }

    if (!prefs.hasKey(keys::music)) {
        prefs.setInt(keys::music, 1);
    }
    musicBool = prefs.getInt(keys::music, 1) == 0;
    write(Music, onOff(!musicBool));
    if (checksound) {
        checksound->StopBackGroundSound(musicBool);
    }

    write(GraphicsText, highLow(GraphicsChoice::IsLow(engine())));
}

// Each toggle flips its flag and acts on the value the flag had before.
void GameSettings::SetTransmisionNext() {
    const bool wasManual = tbool;
    tbool = !wasManual;
    write(TransmissionText, wasManual ? "Automatic" : "Manual");
    engine().prefs().setInt(keys::transmision, static_cast<int>(wasManual ? eVehicleTransmitionType::Automatic
                                                                          : eVehicleTransmitionType::Manual));
    click();
}

void GameSettings::SetMetricsNext() {
    const bool wasMph = mbool;
    mbool = !wasMph;
    write(MetricsText, wasMph ? "KMH" : "MPH");
    engine().prefs().setInt(keys::metrics,
                            static_cast<int>(wasMph ? eSpeedoMeterUnitType::KMH : eSpeedoMeterUnitType::MPH));
    click();
}

void GameSettings::SetMusicNext() {
    const bool wasOff = musicBool;
    musicBool = !wasOff;
    // wasOff is also the new on state: starting from off, the label becomes ON, 1 is stored and
    // StopBackGroundSound gets false.
    write(Music, onOff(wasOff));
    engine().prefs().setInt(keys::music, wasOff ? 1 : 0);
    if (checksound) {
        checksound->StopBackGroundSound(musicBool);
    }
    click();
}

// The effects source stops before the click is raised, so turning the sound off makes no click.
void GameSettings::SetSoundNext() {
    const bool wasOff = soundBool;
    soundBool = !wasOff;
    write(Sound, onOff(wasOff));
    engine().prefs().setInt(keys::sound, wasOff ? 1 : 0);
    if (checksound) {
        checksound->StopGenericSoundSound(soundBool);
    }
    click();
}

void GameSettings::SetGraphicsNext() {
    // Here low is already the new choice, unlike the old values kept by the other toggles.
    const bool low = !GraphicsChoice::IsLow(engine());
    GraphicsChoice::Store(engine(), low);
    write(GraphicsText, highLow(low));
    click();
}

void GameSettings::SetSteering(bool temp) {
    if (temp) {
        // Wraps both ways over 0..2: forward from 2 gives 3, past the end, so 0; back from 0 gives
        // -1, so 2.
        sCount = sCount + 1 > kSteeringChoices - 1 ? 0 : sCount + 1;
    } else {
        sCount = sCount - 1 < 0 ? kSteeringChoices - 1 : sCount - 1;
    }
    showSteering();
    engine().prefs().setInt(keys::SteeringControlType, sCount + 1);
    click();
}

void GameSettings::TiltSensitivity(engine::SceneObject* slide) {
    // A null object, or one without a slider, leaves the stored sensitivity as it was.
    engine::Slider* slider = slide ? slide->getComponent<engine::Slider>() : nullptr;
    if (slider) {
        engine().prefs().setFloat(keys::tiltsensitivity, slider->value);
    }
}

}  // namespace game
