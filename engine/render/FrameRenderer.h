#pragma once

namespace engine {

class Engine;

// Draws a frame of the engine's state. Headless runs have none.
class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void render(Engine& engine) = 0;
};

}  // namespace engine
