#include "game/ghost/GhostLibrary.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/prefs/FileShelf.h"

namespace game {

std::string GhostLibrary::fileName(int level, bool night) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d.ghost", night ? "Night" : "Day", level);
    return name;
}

std::optional<GhostRun> GhostLibrary::load(int level, bool night) {
    const std::string name = fileName(level, night);
    engine::FileShelf::ReadResult file = shelf_.read(name);
    if (!file.found) {
        return std::nullopt;
    }
    if (!file.error.empty()) {
        log_.error("cannot read the ghost file: " + file.error + "; playing without a ghost");
        return std::nullopt;
    }
    std::string damage;
    std::optional<GhostRun> run = GhostRun::decode(file.content, damage);
    if (run) {
        return run;
    }
    const std::string asideError = shelf_.setAside(name);
    log_.error("damaged ghost file " + shelf_.where(name) + ": " + damage + "; " +
               (asideError.empty() ? "set aside as " + shelf_.where(name + ".damaged")
                                   : "could not be set aside (" + asideError + ")") +
               ", playing without a ghost");
    return std::nullopt;
}

bool GhostLibrary::save(int level, bool night, const GhostRun& run) {
    const std::string name = fileName(level, night);
    const std::string error = shelf_.write(name, run.encode());
    if (!error.empty()) {
        log_.error("cannot keep the ghost of this run: " + error);
        return false;
    }
    log_.info("ghost : kept " + std::to_string(run.poses.size()) + " poses in " + shelf_.where(name));
    return true;
}

}  // namespace game
