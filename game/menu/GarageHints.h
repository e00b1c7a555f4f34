#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Explains the garage's buttons for the vehicle on display ("vehicleno"): BUY looks disabled and says how
// much cash is missing when there is not enough, PLAY looks disabled and says "buy it first" while the
// vehicle is not owned, and the cash readouts flash when the cash changes (a purchase, a rewarded video).
// The buttons keep their bindings: a tap does what it always did.
class GarageHints : public engine::Component {
  public:
    std::vector<int> prices;  // by vehicle index, as the garage's
    engine::Image* buyImage = nullptr;
    engine::Text* buyHint = nullptr;  // "need $X more"
    engine::Image* playImage = nullptr;
    engine::Text* playLabel = nullptr;
    std::string playCaption = "PLAY";
    std::string lockedPlayCaption = "BUY IT FIRST";
    glm::vec4 disabledColor{0.4f, 0.42f, 0.46f, 1.0f};
    std::vector<engine::Text*> cashTexts;
    glm::vec4 flashColor{0.45f, 1.0f, 0.55f, 1.0f};
    float flashSeconds = 1.2f;

    void onStart() override;
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override;

  private:
    void ShowButtons(int vehicle, int cash);
    void FlashCash(float seconds);

    glm::vec4 buyColor_{1.0f};
    glm::vec4 playColor_{1.0f};
    std::vector<glm::vec4> cashColors_;
    int lastCash_ = 0;
    float flashLeft_ = 0.0f;
};

}  // namespace game
