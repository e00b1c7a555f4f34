#pragma once

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace game::testing {

// A small level scene built in code, laid out as LevelManager.h describes: root "Levels" / groups "Day" and
// "Night" / layouts "Level1" and "Level2", each with a start marker, `checkpoints` sequence checkpoints and a
// bay of ten parking volumes behind an entry volume and a direction marker (facing +Z). Beside it: two
// vehicles, the vehicle manager, the outcome bookkeeping and countdown, the camera rig and controller, and
// one tagged volume or solid of every other kind the vehicle meets.
struct LevelSceneOptions {
    int checkpoints = 2;
    bool vehicleManagerFirst = false;  // created (and so started) before LevelManager
    std::vector<int> levelsMin{5, 5};
    std::vector<int> levelsSec{0, 0};
};

class LevelScene {
  public:
    LevelScene(engine::Scene& scene, const LevelSceneOptions& options);

    engine::SceneObject& layout(int group, int level) const;  // both 0-based
    engine::SceneObject& vehicle(int index) const;
    engine::SceneObject& marker(int group, int level) const {
        return *layout(group, level).findChild("vehiclepos");
    }
    engine::SceneObject& bay(int group, int level) const {
        return *layout(group, level).findChild("Parking");
    }
    engine::SceneObject& spot(int group, int level, int i) const;  // parking volume i, 0-based
    // A tagged volume or solid beside the layouts: "check2", "slowmotion", "hurdle", "road", ...; also
    // "hurdle2" to "hurdle4", more solids tagged "hurdle".
    engine::SceneObject& tagged(const std::string& tag) const;
    // The i-th of the four solids tagged "hurdle" (0 to 3): "hurdle", "hurdle2", ...
    engine::SceneObject& cone(int i) const {
        return tagged(i == 0 ? "hurdle" : "hurdle" + std::to_string(i + 1));
    }

    engine::Scene& scene;
    engine::SceneObject* levels = nullptr;
    engine::SceneObject* vehicles = nullptr;
    engine::SceneObject* chaseRig = nullptr;
    engine::SceneObject* completionView = nullptr;
    engine::SceneObject* confetti = nullptr;
    engine::SceneObject* timeText = nullptr;
    engine::SceneObject* controls = nullptr;
    engine::SceneObject* hitCount = nullptr;
    const engine::Material* currentMaterial = nullptr;

  private:
    void buildLevels(int checkpoints);
    void buildVehicles();
    void buildSurroundings();
    void buildManagers(const LevelSceneOptions& options);
    void buildFlow(const LevelSceneOptions& options);
};

}  // namespace game::testing
