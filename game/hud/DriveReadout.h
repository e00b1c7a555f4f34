#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "game/core/Subscriptions.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class AudioSource;
class Image;
class RectLayout;
class Text;
}  // namespace engine

namespace game {

// The speedometer and gear readout of the level's HUD: the player vehicle's speed in the unit the settings
// chose (the vehicle package's speed unit) and its gear: D or R with the automatic gearbox, the gear
// number (or R) with the manual one. Reverse stands out: the gear's backing takes the reverse colour and a
// beep sounds as it is selected (with "sound" on). A small bar shows where the front wheels point: its
// marker slides from the middle towards the side they turn to, and the text gives the angle.
class DriveReadout : public engine::Component {
  public:
    engine::Text* speedText = nullptr;
    engine::Text* unitText = nullptr;
    engine::Text* gearText = nullptr;
    engine::Image* gearBack = nullptr;
    glm::vec4 driveColor{0.2f, 0.22f, 0.26f, 1.0f};
    glm::vec4 reverseColor{0.85f, 0.24f, 0.22f, 1.0f};
    glm::vec4 driveTextColor{0.96f, 0.66f, 0.12f, 1.0f};  // the gear letter's colour on each backing
    glm::vec4 reverseTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::AudioSource* beeper = nullptr;
    std::string reverseSound;
    engine::RectLayout* wheelMarker = nullptr;
    float wheelTravel = 60.0f;  // canvas units from the middle to either end at full lock
    engine::Text* wheelText = nullptr;

    void onEnable() override;
    void onDisable() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

  private:
    void FollowVehicle(engine::SceneObject* vehicle);
    void ShowGear(const std::string& gear);
    void ShowWheels(float degrees, float lock) const;

    engine::ObjectRef vehicle_;
    std::string shownGear_;
    Subscriptions subscriptions_;
};

}  // namespace game
