#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace vehicle {
class ChaseCamera;
}

namespace game {

// What a knock feels like, on every vehicle beside the level's rules: when the vehicle runs into a solid
// that is not road (a hurdle, a wall, a parked car), the screen's edge flashes, sparks fly where they touch,
// the chase camera shakes and a thump sounds (with "sound" on), each scaled by the speed of the impact. It
// changes nothing the rules decide; the hits that count are counted where they always were.
class ImpactFeedback : public engine::Component {
  public:
    engine::SceneObject* flash = nullptr;  // its images' opacity follows the flash
    vehicle::ChaseCamera* camera = nullptr;
    engine::AudioSource* effects = nullptr;
    std::string hitSound;
    float fullImpactSpeed = 8.0f;  // metres per second that give the strongest feedback
    float leastShare = 0.2f;       // the feedback of the gentlest touch
    float flashSeconds = 0.35f;
    float flashOpacity = 0.85f;
    float shakeMetres = 0.35f;
    float shakeSeconds = 0.45f;

    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;
    void onCollisionEnter(engine::SceneObject& other) override;

    // The last impact's strength, 0..1 (for tests).
    float lastStrength() const { return strength_; }

  private:
    void ShowFlash(float opacity) const;
    glm::vec3 ContactPoint(const engine::SceneObject& other) const;
    void ThrowSparks(const engine::SceneObject& other) const;

    float speed_ = 0.0f;  // the vehicle's speed before this frame's contacts
    float strength_ = 0.0f;
    float flashLeft_ = 0.0f;
};

}  // namespace game
