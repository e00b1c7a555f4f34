#pragma once

namespace engine {
class Engine;
}

namespace game {

// The player's graphics setting, stored as "graphics": 1 High (the default, also for any value but 0),
// 0 Low. Low draws no shadows and no passing effects, for weak phones.
class GraphicsChoice {
  public:
    static bool IsLow(engine::Engine& engine);
    // Stores the choice and puts it in force at once.
    static void Store(engine::Engine& engine, bool low);
    // Puts the stored choice in force (at start-up; the renderer keeps it across scene loads).
    static void Apply(engine::Engine& engine);
};

}  // namespace game
