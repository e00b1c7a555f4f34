#pragma once

#include <optional>
#include <string>

#include "game/ghost/GhostRun.h"

namespace engine {
class FileShelf;
class Log;
}  // namespace engine

namespace game {

// The best run of each level and mode, one file each on the engine's shelf ("Day01.ghost",
// "Night12.ghost"; the day's level per date and mode). A file that cannot be read back is set aside as
// "<name>.damaged" with one message, and the level plays on without a ghost.
class GhostLibrary {
  public:
    GhostLibrary(engine::FileShelf& shelf, engine::Log& log) : shelf_(shelf), log_(log) {}

    static std::string fileName(int level, bool night);
    // The day's level of `date` (yyyymmdd): "Daily20270314Day.ghost", "Daily20270314Night.ghost".
    static std::string dailyFileName(int date, bool night);

    std::optional<GhostRun> load(int level, bool night) { return loadFile(fileName(level, night)); }
    // Keeps `run` as the level's best; a failed write is logged and the old file stays.
    bool save(int level, bool night, const GhostRun& run) { return saveFile(fileName(level, night), run); }
    std::optional<GhostRun> loadFile(const std::string& name);
    bool saveFile(const std::string& name, const GhostRun& run);
    // Deletes the day's level ghosts (set-aside copies too) of the dates before `keepFrom` (yyyymmdd).
    void pruneDaily(int keepFrom);

  private:
    engine::FileShelf& shelf_;
    engine::Log& log_;
};

}  // namespace game
