#include "app/detail/SceneBuildList.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scenefile/SceneError.h"
#include "engine/scenefile/SceneLoader.h"

namespace app {
namespace {

struct SceneFile {
    const char* name;
    const char* file;
};

constexpr SceneFile kBuildList[] = {
    {"startup", "scenes/startup.json"},
    {"menu", "scenes/menu.json"},
    {"level", "scenes/level.json"},
    {"adtest", "scenes/adtest.json"},
};

}  // namespace

SceneBuildList::SceneBuildList(engine::Engine& engine) : engine_(engine) {}

SceneBuildList::~SceneBuildList() = default;

std::optional<int> SceneBuildList::install(const std::string& dataDir, const LevelDocumentHook& levelHook) {
    std::vector<engine::BuildListEntry> buildList;
    engine::SceneLoader loader(engine_.registry());
    for (int i = 0; i < static_cast<int>(std::size(kBuildList)); ++i) {
        const std::string path = dataDir + "/" + kBuildList[i].file;
        // Later loads build from the document read here, and only the parts they show (one level layout
        // of the level scene's many).
        auto built = std::make_unique<engine::Scene>(engine_, kBuildList[i].name, i);
        std::shared_ptr<const nlohmann::json> document;
        try {
            std::vector<std::string> warnings;
            document = engine::SceneLoader::readFile(path, &warnings);
            if (i == kLevelSceneIndex && levelHook) {
                document = levelHook(document, path);
            }
            for (const std::string& warning : warnings) {
                engine_.log().warning(warning);
            }
            loader.loadJson(*document, path, *built);
            ++builds_;
        } catch (const engine::SceneError& e) {
            std::cerr << "curbside: " << e.what() << "\n";
            return 2;
        }
        prebuilt_.push_back(std::move(built));
        buildList.push_back({kBuildList[i].name, [this, path, i, document](engine::Scene& scene) {
                                 if (auto& ahead = prebuilt_[static_cast<std::size_t>(i)]) {
                                     scene.adopt(*ahead);
                                     ahead.reset();
                                     return;
                                 }
                                 engine::SceneLoader(engine_.registry()).loadOnDemand(document, path, scene);
                                 ++builds_;
                             }});
    }
    engine_.setBuildList(std::move(buildList));
    return std::nullopt;
}

}  // namespace app
