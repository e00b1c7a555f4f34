#pragma once

// Scenes built in code for the window backend's tests and benchmark: a level-like course (roads, a car
// park with bays and parked cars, checkpoint gates, hurdles, direction arrows, the player's car under a
// chase camera, a HUD with the minimap) in day or night dress, and a menu-like UI canvas.

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace sample_scenes {

// The course. `night` dresses it as the game's night mode does: dark sky, dim sun, no shadows.
void buildLevel(engine::Engine& engine, engine::Scene& s, bool night);

// A menu-like canvas: a panel with a title, buttons in their rest, pressed and disabled looks, a slider,
// fill images and sprites.
void buildMenu(engine::Engine& engine, engine::Scene& s);

}  // namespace sample_scenes
