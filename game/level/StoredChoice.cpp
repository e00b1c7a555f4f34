/*
 * Maps stored numbers to children of the level scene, with Index doing the range check for both
 * other methods. Child looks up the clamped position under a given parent. Layout goes through
 * Child to find the mode's group, then picks the daily layout by name or a shipped one by number,
 * and builds what it found.
 */
#include "game/level/StoredChoice.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "game/core/DailyChoice.h"

namespace game {

std::optional<std::size_t> StoredChoice::Index(engine::Log& log, std::string_view name, int value, int first,
                                               std::size_t count) {
    const auto shown = [&] { return std::string(name) + " " + std::to_string(value); };
    if (count == 0) {
        log.warning(shown() + " has nothing to choose from");
        return std::nullopt;
    }
    // Widened to long long so that subtracting first from an extreme int cannot overflow.
    const long long position = static_cast<long long>(value) - first;
    const long long last = static_cast<long long>(count) - 1;
    if (position >= 0 && position <= last) {
        return static_cast<std::size_t>(position);
    }
    // With first 1 and count 10, a value of 12 gives position 11, clamps to 9 and logs "using 10";
    // a value of 0 gives -1 and clamps to 0.
    const long long clamped = position < 0 ? 0 : last;
    log.warning(shown() + " is outside " + std::to_string(first) + ".." + std::to_string(first + last) +
                "; using " + std::to_string(first + clamped));
    return static_cast<std::size_t>(clamped);
}

engine::SceneObject* StoredChoice::Child(engine::Log& log, std::string_view name, engine::SceneObject& parent,
                                         int value, int first) {
    const auto index = Index(log, name, value, first, parent.childCount());
    return index ? parent.child(*index) : nullptr;
}

// The day's level, when added, is the group's last child: a stored level number never reaches it.
engine::SceneObject* StoredChoice::Layout(engine::Log& log, engine::SceneObject& root, eModeState mode,
                                          int levelno) {
    engine::SceneObject* group = Child(log, "modeSelectionState", root, static_cast<int>(mode), 1);
    if (!group) {
        return nullptr;
    }
    engine::SceneObject* layout = nullptr;
    if (DailyChoice::Playing()) {
        layout = group->findChild(DailyChoice::kLayoutName);
        if (!layout) {
            log.warning("the level scene has no daily layout in " + group->name());
        }
    } else {
        // Ten children with the daily layout last leave shipped at 9, so level 10 clamps to level
        // 9; a group holding only the daily layout leaves 0, and Index returns none.
        std::size_t shipped = group->childCount();
        if (shipped > 0 && group->child(shipped - 1)->name() == DailyChoice::kLayoutName) {
            --shipped;
        }
        const auto index = Index(log, "levelno", levelno, 1, shipped);
        layout = index ? group->child(*index) : nullptr;
    }
    if (layout) {
        layout->buildNow();  // a level load builds only this layout, and may look inside it first
    }
    return layout;
}

}  // namespace game
