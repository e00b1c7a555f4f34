#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "game/core/Enumerations.h"

namespace engine {
class Log;
class SceneObject;
}  // namespace engine

namespace game {

// Turns a stored choice (level number, vehicle index, mode) into what it names in the level scene. A value
// outside the scene's range is clamped to the nearest valid one with one log line, the same way in every
// component that indexes with it, so the layout, the checkpoint group, the timer entry and the vehicle
// always agree.
class StoredChoice {
  public:
    // 0-based position of `value` among `count` choices numbered from `first` (1 for level numbers and
    // modes, 0 for vehicle indices); none, with a log line, when there is nothing to choose from.
    static std::optional<std::size_t> Index(engine::Log& log, std::string_view name, int value, int first,
                                            std::size_t count);
    // The child of `parent` that `value` names, counted from `first`.
    static engine::SceneObject* Child(engine::Log& log, std::string_view name, engine::SceneObject& parent,
                                      int value, int first);
    // The layout of level `levelno` in the group of `mode` under the level root: root / group / layout,
    // built if it was waiting to be (a level scene builds only the layout it plays).
    static engine::SceneObject* Layout(engine::Log& log, engine::SceneObject& root, eModeState mode,
                                       int levelno);
};

}  // namespace game
