#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace game {

// The win's celebration, shown when its object is switched on at the finish: a burst of light around
// the player's vehicle, then confetti thrown up from both its sides in a few waves. It runs on real time,
// so it plays on while the won level stands still behind its dialog.
class CelebrationBurst : public engine::Component {
  public:
    int waves = 3;
    float waveSeconds = 0.45f;
    int confettiPerWave = 70;

    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onEnable() override;
    void onUpdate() override;

    int wavesThrown() const { return thrown_; }

  private:
    void flash();
    void throwConfetti();

    glm::vec3 at_{0.0f};
    glm::vec3 side_{1.0f, 0.0f, 0.0f};
    int thrown_ = 0;
    float untilNext_ = 0.0f;
};

}  // namespace game
