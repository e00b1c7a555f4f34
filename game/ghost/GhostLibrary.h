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
// "Night12.ghost"). A file that cannot be read back is set aside as "<name>.damaged" with one message, and
// the level plays on without a ghost.
class GhostLibrary {
  public:
    GhostLibrary(engine::FileShelf& shelf, engine::Log& log) : shelf_(shelf), log_(log) {}

    static std::string fileName(int level, bool night);

    std::optional<GhostRun> load(int level, bool night);
    // Keeps `run` as the level's best; a failed write is logged and the old file stays.
    bool save(int level, bool night, const GhostRun& run);

  private:
    engine::FileShelf& shelf_;
    engine::Log& log_;
};

}  // namespace game
