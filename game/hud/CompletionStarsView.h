#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/Subscriptions.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

struct LevelResult;

// The stars and times on the completion dialog: the stars light one at a time, each with a sound (with
// "sound" on), on unscaled time, since the game stands still behind the dialog.
class CompletionStarsView : public engine::Component {
  public:
    std::vector<engine::Image*> stars;   // three star images, in order
    engine::Text* timeText = nullptr;    // the time taken
    engine::Text* recordText = nullptr;  // par and best time
    engine::AudioSource* effects = nullptr;
    std::string starSound;
    glm::vec4 litColor{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 unlitColor{1.0f, 1.0f, 1.0f, 0.18f};
    float revealSeconds = 0.45f;  // from the dialog to the first star, and between stars

    void onEnable() override;
    void onDisable() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

    int litStars() const { return lit_; }

  private:
    void ShowResult(const LevelResult& result);
    void LightNextStar();

    int earned_ = 0;
    int lit_ = 0;
    float untilNext_ = 0.0f;
    Subscriptions subscriptions_;
};

// Time in seconds as the HUD writes it: one decimal, "12.3 s".
std::string FormatSeconds(float seconds);

}  // namespace game
