/*
 * Hands the engine one build function per scene file and checks the files ahead of play by reading
 * and building them. Both paths share three lists indexed alike: the parsed documents, the scenes
 * built ahead and the checked flags. Whichever path gets through a file first marks it, so the
 * other does not repeat its work. install must come first, as it sizes the lists.
 */
#include "app/detail/SceneBuildList.h"

#include <algorithm>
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

// The position of a row is its scene index, so the level row must stay at kLevelSceneIndex for the
// hook to reach it.
constexpr SceneFile kBuildList[] = {
    {"startup", "scenes/startup.json"},
    {"menu", "scenes/menu.json"},
    {"level", "scenes/level.json"},
    {"adtest", "scenes/adtest.json"},
};

}  // namespace

SceneBuildList::SceneBuildList(engine::Engine& engine) : engine_(engine) {}

SceneBuildList::~SceneBuildList() = default;

std::optional<int> SceneBuildList::install(const std::string& dataDir, const LevelDocumentHook& levelHook,
                                           std::size_t checkNow) {
    dataDir_ = dataDir;
    levelHook_ = levelHook;
    const std::size_t count = std::size(kBuildList);
    prebuilt_.resize(count);
    documents_.resize(count);
    checked_.assign(count, false);
    std::vector<engine::BuildListEntry> buildList;
    for (std::size_t i = 0; i < count; ++i) {
        // Later loads build from the document read once, and only the parts they show (one level layout
        // of the level scene's many).
        buildList.push_back(
            {kBuildList[i].name, [this, i](engine::Scene& scene) {
                 // Marked before the build, so checkNext passes over a scene that a load has
                 // already taken.
                 checked_[i] = true;
                 if (auto& ahead = prebuilt_[i]) {
                     scene.adopt(*ahead);
                     // The scene built ahead serves one load; the next load of this index builds
                     // from the document.
                     ahead.reset();
                     return;
                 }
                 if (!documents_[i]) {
                     documents_[i] = read(i);
                 }
                 engine::SceneLoader(engine_.registry()).loadOnDemand(documents_[i], path(i), scene);
                 ++builds_;
             }});
    }
    engine_.setBuildList(std::move(buildList));
    // A file takes two rounds, one to read and one to build: with checkNow 1 the first round
    // leaves nextCheck at 0 and the second moves it to 1. kAllScenes is cut down to the count.
    while (nextCheck() < std::min(checkNow, count)) {
        if (auto failed = checkNext()) {
            return failed;
        }
    }
    return std::nullopt;
}

std::optional<int> SceneBuildList::checkNext() {
    const std::size_t i = nextCheck();
    if (i == checked_.size()) {
        return std::nullopt;
    }
    try {
        // Reading and building are steps of their own.
        if (!documents_[i]) {
            documents_[i] = read(i);
            return std::nullopt;
        }
        auto built = std::make_unique<engine::Scene>(engine_, kBuildList[i].name, static_cast<int>(i));
        engine::SceneLoader(engine_.registry()).loadJson(*documents_[i], path(i), *built);
        ++builds_;
        prebuilt_[i] = std::move(built);
        checked_[i] = true;
    } catch (const engine::SceneError& e) {
        // The file stays unchecked after an error, so the next call tries it again.
        std::cerr << "curbside: " << e.what() << "\n";
        return 2;
    }
    return std::nullopt;
}

bool SceneBuildList::checked(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < checked_.size() &&
           checked_[static_cast<std::size_t>(index)];
}

std::string SceneBuildList::path(std::size_t index) const {
    return dataDir_ + "/" + kBuildList[index].file;
}

std::shared_ptr<const nlohmann::json> SceneBuildList::read(std::size_t index) const {
    std::vector<std::string> warnings;
    std::shared_ptr<const nlohmann::json> document = engine::SceneLoader::readFile(path(index), &warnings);
    for (const std::string& warning : warnings) {
        engine_.log().warning(warning);
    }
    if (static_cast<int>(index) == kLevelSceneIndex && levelHook_) {
        document = levelHook_(document, path(index));
    }
    return document;
}

std::size_t SceneBuildList::nextCheck() const {
    // With no false left, find returns the end and the result equals the size, which means all are
    // checked.
    return static_cast<std::size_t>(std::find(checked_.begin(), checked_.end(), false) - checked_.begin());
}

}  // namespace app
