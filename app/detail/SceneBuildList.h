#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// The build list of the data folder's scene files: 0 start-up, 1 menu, 2 level, 3 ad test. Every file is
// built once to check it; that scene stays asleep and is the one the first load of its index wakes, so no
// file is built twice before it is played. The checks run at once (install) or a step at a time
// (checkNext) for a host that must not hold its thread for long; a scene loaded before its check is read
// and built by that load.
class SceneBuildList {
  public:
    static constexpr int kLevelSceneIndex = 2;
    static constexpr std::size_t kAllScenes = static_cast<std::size_t>(-1);
    // Changes the level scene's document as it is read (the day's layouts added), given it and its file.
    using LevelDocumentHook = std::function<std::shared_ptr<const nlohmann::json>(
        std::shared_ptr<const nlohmann::json>, const std::string&)>;

    explicit SceneBuildList(engine::Engine& engine);
    ~SceneBuildList();
    SceneBuildList(const SceneBuildList&) = delete;
    SceneBuildList& operator=(const SceneBuildList&) = delete;

    // Hands the engine the build list of `dataDir` and checks its first `checkNow` files. Returns exit
    // status 2 (the file and place on stderr) when a file is bad.
    std::optional<int> install(const std::string& dataDir, const LevelDocumentHook& levelHook = {},
                               std::size_t checkNow = kAllScenes);
    // One step of the checks: reads, or else builds, the next file not yet checked.
    std::optional<int> checkNext();
    bool checked(int index) const;
    bool allChecked() const { return nextCheck() == checked_.size(); }
    // Lets the scenes still asleep go (before the engine, whose world their components belong to).
    void dropAsleep() { prebuilt_.clear(); }
    // Scenes built from the files so far (checks and loads).
    int buildCount() const { return builds_; }

  private:
    std::string path(std::size_t index) const;
    std::shared_ptr<const nlohmann::json> read(std::size_t index) const;
    std::size_t nextCheck() const;

    engine::Engine& engine_;
    std::string dataDir_;
    LevelDocumentHook levelHook_;
    std::vector<std::unique_ptr<engine::Scene>> prebuilt_;          // asleep until first loaded
    std::vector<std::shared_ptr<const nlohmann::json>> documents_;  // each file, once read
    std::vector<bool> checked_;                                     // by index of the build list
    int builds_ = 0;
};

}  // namespace app
