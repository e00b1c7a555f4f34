/*
 * Looks up a button by its bound operation and taps it; tap goes through tappable, so a button
 * that canTap refuses is passed over for the next one.
 */
#include "engine/ui/ButtonFinder.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Button* ButtonFinder::tappable(Engine& engine, std::string_view operation, std::string_view argument) {
    const auto buttons = engine.ui().boundButtons(
        operation, argument.empty() ? std::nullopt : std::optional<std::string_view>(argument));
    for (Button* b : buttons) {
        if (engine.ui().canTap(*b)) {
            return b;
        }
    }
    return nullptr;
}

bool ButtonFinder::tap(Engine& engine, std::string_view operation, std::string_view argument) {
    Button* b = tappable(engine, operation, argument);
    if (b) {
        // Sent through the UI system with the button's object, not by calling click() here.
        engine.ui().tap(b->object());
    }
    return b != nullptr;
}

}  // namespace engine
