/*
 * Finds a button by the operation its click runs, rather than by position, and can tap it through
 * the UI system. The persistent scene is searched before the active one, and the first match wins.
 */
#include "engine/backends/sdl_gl/ButtonFinder.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace engine::sdl_gl {

Button* ButtonFinder::tappable(Engine& engine, std::string_view operation, std::string_view argument) {
    Button* found = nullptr;
    auto consider = [&](Component& c) {
        auto* b = dynamic_cast<Button*>(&c);
        // The test of onClick must precede the read of its info.
        if (found || !b || !b->onClick || b->onClick.info->name != operation) {
            return;
        }
        // An empty argument accepts any button with the operation.
        if (!argument.empty() && b->onClick.argText() != argument) {
            return;
        }
        if (engine.ui().canTap(*b)) {
            found = b;
        }
    };
    engine.persistentScene().forEachComponent(consider);
    if (engine.hasActiveScene()) {
        engine.activeScene().forEachComponent(consider);
    }
    return found;
}

// Returns false, with nothing tapped, when no button qualifies.
bool ButtonFinder::tap(Engine& engine, std::string_view operation, std::string_view argument) {
    Button* b = tappable(engine, operation, argument);
    if (b) {
        engine.ui().tap(b->object());
    }
    return b != nullptr;
}

}  // namespace engine::sdl_gl
