#pragma once

#include <string>

namespace engine {

// Surface patterns the scene shader knows, by material pattern name (index = shader constant).
enum class SurfacePattern {
    None = 0,
    Stripes,
    Checker,
    Hazard,
    Arrow,
    Road,
    Bay,
    Grass,
    Zebra,
    Dashed,
    Concrete,
    Kerb,
    Facade,
    FacadeLit,
    Foliage,
    WornPaint,
    PaintedArrow,
};

// How a scene variant is lit: the sun with its shadow map, the sun alone, the night (a faint moon and the
// nearest point and spot lights), or flat (the minimap).
enum class SceneLighting { SunShadowed = 0, Sun, Night, Flat };

// One scene program per surface look: every branch that a uniform used to choose is decided when the
// program is built, so a pixel runs only the code of its own pattern and lighting.
struct SceneVariant {
    SurfacePattern pattern = SurfacePattern::None;
    bool highlight = false;
    SceneLighting lighting = SceneLighting::Sun;

    int key() const {
        return (static_cast<int>(pattern) * 2 + (highlight ? 1 : 0)) * 4 + static_cast<int>(lighting);
    }
};

// GLSL bodies without a #version line (ShaderProgram adds the profile's header). They stay within what
// GLSL 3.30 core and GLSL ES 3.00 share.
struct ShaderSources {
    static const char* sceneVertex();
    static std::string sceneFragment(const SceneVariant& variant);
    static int patternCount();
    static const char* shadowVertex();
    static const char* shadowFragment();
    static const char* skyVertex();
    static std::string skyFragment(bool night);
    static const char* mapLayerVertex();
    static const char* mapLayerFragment();
    static const char* uiVertex();
    static const char* uiFragment();
};

// Sprite shapes the UI shader draws, by image sprite name.
enum class SpriteShape { Rect = 0, Rounded, Circle, Ring, Wheel, Arrow, Triangle, Pause, Pedal, Cross, Star };

}  // namespace engine
