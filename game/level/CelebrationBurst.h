#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace game {

// The win's celebration: a burst of light around the player's vehicle, then confetti thrown up from both
// its sides in a few waves. It starts when its object is switched on (the finish post's effect) or, with
// `atWin`, once per level when the car stands still in its full bay (parked: the win comes two seconds
// later) or at the win, unless the finish's effect already plays. It runs on real time, so it
// plays on while the won level stands still behind its dialog.
class CelebrationBurst : public engine::Component {
  public:
    bool atWin = false;
    int waves = 3;
    float waveSeconds = 0.45f;
    int confettiPerWave = 70;

    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    int wavesThrown() const { return thrown_; }

  private:
    void Won();
    void BarProgress(float target);
    bool PlayerStopped() const;
    void begin();
    void flash();
    void throwConfetti();

    bool playing_ = false;
    bool bayFull_ = false;
    glm::vec3 at_{0.0f};
    glm::vec3 side_{1.0f, 0.0f, 0.0f};
    Subscriptions subscriptions_;
    int thrown_ = 0;
    float untilNext_ = 0.0f;
};

}  // namespace game
