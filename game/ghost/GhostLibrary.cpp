/*
 * Names, reads, writes and prunes ghost files on the engine's shelf, with GhostRun turning runs
 * into bytes and back. Failures are logged here, and callers get an empty result or false, so a
 * missing ghost and an unreadable one look alike to them.
 */
#include "game/ghost/GhostLibrary.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/prefs/FileShelf.h"
#include "game/core/DailyChoice.h"

namespace game {
namespace {

constexpr std::string_view kDailyPrefix = "Daily";

}  // namespace

std::string GhostLibrary::fileName(int level, bool night) {
    char name[32];
    // The longest name, "Night" with an eleven-character number and ".ghost", takes 22 characters
    // and fits.
    std::snprintf(name, sizeof name, "%s%02d.ghost", night ? "Night" : "Day", level);
    return name;
}

std::string GhostLibrary::dailyFileName(int date, bool night) {
    return std::string(kDailyPrefix) + std::to_string(date) + (night ? "Night" : "Day") + ".ghost";
}

std::optional<GhostRun> GhostLibrary::loadFile(const std::string& name) {
    engine::FileShelf::ReadResult file = shelf_.read(name);
    // A missing file is the ordinary case of a level without a ghost, so it is not logged.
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
    // Just damaged content is set aside; a file that could not be read stays where it is.
    const std::string asideError = shelf_.setAside(name);
    log_.error("damaged ghost file " + shelf_.where(name) + ": " + damage + "; " +
               (asideError.empty() ? "set aside as " + shelf_.where(name + ".damaged")
                                   : "could not be set aside (" + asideError + ")") +
               ", playing without a ghost");
    return std::nullopt;
}

bool GhostLibrary::saveFile(const std::string& name, const GhostRun& run) {
    const std::string error = shelf_.write(name, run.encode());
    if (!error.empty()) {
        log_.error("cannot keep the ghost of this run: " + error);
        return false;
    }
    log_.info("ghost : kept " + std::to_string(run.poses.size()) + " poses in " + shelf_.where(name));
    return true;
}

void GhostLibrary::pruneDaily(int keepFrom) {
    for (const std::string& name : shelf_.names()) {
        const std::optional<int> date = DailyChoice::DateIn(name, kDailyPrefix);
        // Dates written as yyyymmdd compare in calendar order even across months: 20270228 is
        // below 20270301.
        if (!date || *date >= keepFrom) {
            continue;
        }
        // A failed deletion is logged and the loop goes on to the other files.
        if (const std::string error = shelf_.remove(name); !error.empty()) {
            log_.error("cannot delete an old daily ghost: " + error);
        }
    }
}

}  // namespace game
