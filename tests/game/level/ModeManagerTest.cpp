/*
 * Loads a small scene for each table row with the mode already in the preferences, then checks
 * what ModeManager does to the render settings and the sun. A row pairs a stored mode and the
 * sun's starting state with the expected look. The parameterised test builds the scene from it,
 * runs one frame and compares skybox, ambient colour and light.
 */
#include "game/level/ModeManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/Preferences.h"
#include "engine/render/Light.h"
#include "game/core/PreferenceKeys.h"
#include "support/EngineFixture.h"

namespace game::testing {
namespace {

struct DressingCase {
    const char* name;
    std::optional<int> storedMode;
    bool lightActiveInScene;
    bool day;
    bool lightActive;
    float intensity;
    engine::ShadowType shadows;
};

class DayNight : public testing_support::EngineFixture, public ::testing::WithParamInterface<DressingCase> {};

TEST_P(DayNight, DressesSkyAmbientAndSunFromTheStoredMode) {
    const DressingCase& c = GetParam();
    if (c.storedMode) {
        // The mode is stored before the scene loads, as the dresser is handed no other word of it;
        // a row with nullopt leaves the key unset, which must give night.
        engine->prefs().setInt(keys::mode, *c.storedMode);
    }
    const engine::Material* daySky = nullptr;
    const engine::Material* nightSky = nullptr;
    engine::SceneObject* sun = nullptr;
    load([&](engine::Scene& s) {
        daySky = &s.addMaterial({"day", {0.5f, 0.7f, 1.0f, 1.0f}, {}, ""});
        nightSky = &s.addMaterial({"night", {0.0f, 0.0f, 0.1f, 1.0f}, {}, ""});
        sun = &s.createObject("Sun");
        // 0.8 is neither of the expected intensities, 1.0 by day and 0.2 by night, so a light left
        // untouched fails the row.
        sun->addComponent<engine::Light>().intensity = 0.8f;
        sun->setActive(c.lightActiveInScene);
        auto& dresser = s.createObject("ModeManager").addComponent<ModeManager>();
        dresser.DayModeSkyBox = daySky;
        dresser.NightModeSkyBox = nightSky;
        dresser.DaySkyColor = {0.9f, 0.9f, 0.8f, 1.0f};
        dresser.NightSkyColor = {0.1f, 0.1f, 0.2f, 1.0f};
        dresser.directionalLight = sun;
    });
    frames(1);

    const auto& settings = engine->renderSettings();
    EXPECT_EQ(settings.skybox, c.day ? daySky : nightSky);
    EXPECT_EQ(settings.ambientSkyColor,
              c.day ? glm::vec4(0.9f, 0.9f, 0.8f, 1.0f) : glm::vec4(0.1f, 0.1f, 0.2f, 1.0f));
    EXPECT_EQ(sun->activeSelf(), c.lightActive);
    EXPECT_EQ(sun->getComponent<engine::Light>()->intensity, c.intensity);
    EXPECT_EQ(sun->getComponent<engine::Light>()->shadows, c.shadows);
}

using engine::ShadowType;
// Only 1 gives day; 2, 0 and an absent value give night. Day switches an inactive sun on, while
// night dims it and leaves its active state alone.
const DressingCase kDressingCases[] = {
    {"DaySwitchesTheSunOn", 1, false, true, true, 1.0f, ShadowType::Soft},
    {"NightKeepsAnActiveSun", 2, true, false, true, 0.2f, ShadowType::None},
    {"NightLeavesAnInactiveSunOff", 2, false, false, false, 0.2f, ShadowType::None},
    {"ZeroIsNight", 0, true, false, true, 0.2f, ShadowType::None},
    {"AbsentIsNight", std::nullopt, true, false, true, 0.2f, ShadowType::None},
};

INSTANTIATE_TEST_SUITE_P(Modes, DayNight, ::testing::ValuesIn(kDressingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
