/*
 * Selects one of two constant tables by the stored mode and copies its sky, ambient colour and
 * light values into the render settings and the directional light.
 */
#include "game/level/ModeManager.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Light.h"
#include "game/core/PreferenceKeys.h"

namespace game {
namespace {

constexpr int kDay = 1;

// Sky and ambient are member pointers, so the tables stay constexpr while the values come from the
// component at start.
struct Dressing {
    const engine::Material* ModeManager::*sky;
    glm::vec4 ModeManager::*ambient;
    bool switchesLightOn;  // night leaves the light's active state as the scene has it
    float lightIntensity;
    engine::ShadowType shadows;
};
constexpr Dressing kDayDressing{&ModeManager::DayModeSkyBox, &ModeManager::DaySkyColor, true, 1.0f,
                                engine::ShadowType::Soft};
constexpr Dressing kNightDressing{&ModeManager::NightModeSkyBox, &ModeManager::NightSkyColor, false, 0.2f,
                                  engine::ShadowType::None};

}  // namespace

void ModeManager::onStart() {
    const Dressing& dressing = engine().prefs().getInt(keys::mode, 0) == kDay ? kDayDressing : kNightDressing;
    engine().renderSettings().skybox = this->*dressing.sky;
    engine().renderSettings().ambientSkyColor = this->*dressing.ambient;
    // Sky and ambient are already set by now, so they apply even without a light object.
    if (!directionalLight) {
        return;
    }
    if (dressing.switchesLightOn) {
        directionalLight->setActive(true);
    }
    // At night a light the scene left inactive still gets intensity 0.2 and no shadows, but stays
    // inactive.
    if (auto* light = directionalLight->getComponent<engine::Light>()) {
        light->intensity = dressing.lightIntensity;
        light->shadows = dressing.shadows;
    }
}

}  // namespace game
