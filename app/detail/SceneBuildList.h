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
// built once at start-up to check it; that scene stays asleep and is the one the first load of its index
// wakes, so no file is built twice before it is played.
class SceneBuildList {
  public:
    static constexpr int kLevelSceneIndex = 2;
    // Changes the level scene's document as it is read (the day's layouts added), given it and its file.
    using LevelDocumentHook = std::function<std::shared_ptr<const nlohmann::json>(
        std::shared_ptr<const nlohmann::json>, const std::string&)>;

    explicit SceneBuildList(engine::Engine& engine);
    ~SceneBuildList();
    SceneBuildList(const SceneBuildList&) = delete;
    SceneBuildList& operator=(const SceneBuildList&) = delete;

    // Builds every scene of `dataDir` and hands the engine its build list. Returns exit status 2 (the
    // file and place on stderr) when a file is bad.
    std::optional<int> install(const std::string& dataDir, const LevelDocumentHook& levelHook = {});
    // Lets the scenes still asleep go (before the engine, whose world their components belong to).
    void dropAsleep() { prebuilt_.clear(); }
    // Scenes built from the files so far (checks at start-up and loads).
    int buildCount() const { return builds_; }

  private:
    engine::Engine& engine_;
    std::vector<std::unique_ptr<engine::Scene>> prebuilt_;  // asleep until first loaded
    int builds_ = 0;
};

}  // namespace app
