#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/Enumerations.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The level tiles' record of the mode chosen: the best stars (three images per level) and the best time
// of each level, refreshed whenever the level selection is shown, and the title that names the mode the
// grid shows. The padlocks are the level locks'.
class LevelTilesView : public engine::Component {
  public:
    std::vector<engine::Image*> stars;     // three per level, level 1 first
    std::vector<engine::Text*> bestTimes;  // one per level
    engine::Text* modeTitle = nullptr;
    std::vector<std::string> modeTitles;  // day, night
    glm::vec4 litColor{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 unlitColor{1.0f, 1.0f, 1.0f, 0.18f};

    void onEnable() override;
    void onDisable() override;

    // Writes the stored records of the chosen mode into the tiles.
    void Refresh();

  private:
    void PanelShown(eMenuPanelState state);
    Subscriptions subscriptions_;
};

}  // namespace game
