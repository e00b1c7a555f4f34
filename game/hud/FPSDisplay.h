#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace game {

// Diagnostic readout of the smoothed frame time and frame rate, written into a text every frame.
class FPSDisplay : public engine::Component {
  public:
    engine::Text* text = nullptr;

    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

    float smoothedFrameSeconds() const { return deltaTime; }

  private:
    float deltaTime = 0.0f;
    float msec = 0.0f;
    float fps = 0.0f;
};

}  // namespace game
