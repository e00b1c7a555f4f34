#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SoundManager;

// The settings panel: transmission, steering input, tilt sensitivity, speed unit, music, sound effects and
// graphics (High or Low). Every control writes its key at once; music, effects and graphics also take effect
// on the spot.
class GameSettings : public engine::Component {
  public:
    engine::Text* TransmissionText = nullptr;
    engine::Text* SteerControlText = nullptr;
    std::vector<std::string> steerText;  // by steering type - 1: wheel, left/right buttons, tilt
    engine::Text* MetricsText = nullptr;
    engine::Text* Music = nullptr;
    engine::Text* Sound = nullptr;
    engine::Text* GraphicsText = nullptr;
    engine::Slider* tiltSlider = nullptr;
    SoundManager* checksound = nullptr;

    void onStart() override;

    void SetTransmisionNext();
    void SetSteering(bool temp);
    void TiltSensitivity(engine::SceneObject* slide);
    void SetMetricsNext();
    void SetMusicNext();
    void SetSoundNext();
    void SetGraphicsNext();

  private:
    void setAllPrefs();
    void showSteering();
    void click();

    bool tbool = false;      // "Manual" shown
    bool mbool = false;      // "MPH" shown
    bool musicBool = false;  // music off
    bool soundBool = false;  // sound effects off
    int sCount = 0;          // steering label shown; stored as sCount + 1
};

}  // namespace game
