#pragma once

namespace engine::sdl_gl {

// GLSL bodies without a #version line (ShaderProgram adds the profile's header). They stay within what
// GLSL 3.30 core and GLSL ES 3.00 share.
struct ShaderSources {
    static const char* sceneVertex();
    static const char* sceneFragment();
    static const char* shadowVertex();
    static const char* shadowFragment();
    static const char* skyVertex();
    static const char* skyFragment();
    static const char* uiVertex();
    static const char* uiFragment();
};

// Surface patterns the scene shader knows, by material pattern name (index = shader constant).
enum class SurfacePattern { None = 0, Stripes, Checker, Hazard, Arrow, Road, Bay, Grass, Zebra, Dashed };

// Sprite shapes the UI shader draws, by image sprite name.
enum class SpriteShape { Rect = 0, Rounded, Circle, Ring, Wheel, Arrow, Triangle, Pause, Pedal, Cross, Star };

}  // namespace engine::sdl_gl
