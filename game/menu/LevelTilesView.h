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
// grid shows. The padlocks are the level locks'. The DAILY tile shows the day's date and its record (one
// for both modes), or that no daily level is offered.
class LevelTilesView : public engine::Component {
  public:
    std::vector<engine::Image*> stars;     // three per level, level 1 first
    std::vector<engine::Text*> bestTimes;  // one per level
    engine::Text* modeTitle = nullptr;
    std::vector<std::string> modeTitles;  // day, night
    glm::vec4 litColor{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 unlitColor{1.0f, 1.0f, 1.0f, 0.18f};
    std::vector<engine::Image*> dailyStars;  // three
    engine::Text* dailyBest = nullptr;
    engine::Text* dailyDate = nullptr;
    std::string dailyNone = "NOT TODAY";  // the date's place while no daily level is offered

    void onEnable() override;
    void onDisable() override;

    // Writes the stored records of the chosen mode into the tiles.
    void Refresh();

  private:
    void PanelShown(eMenuPanelState state);
    void RefreshDaily();
    Subscriptions subscriptions_;
};

}  // namespace game
