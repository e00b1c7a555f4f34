#include "engine/ui/UiSystem.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// Layout, hit testing and pointer routing are filled in with the UI model.
void UiSystem::processInput() {}

void UiSystem::update() {}

ScreenRect UiSystem::screenRect(const SceneObject&) const { return {}; }

float UiSystem::canvasScale(const SceneObject&) const { return 1.0f; }

SceneObject* UiSystem::hitTest(glm::vec2) const { return nullptr; }

bool UiSystem::canTap(const Button& button) const { return button.isActiveAndEnabled() && button.interactable; }

void UiSystem::tap(const SceneObject& object) {
    if (auto* b = object.getComponent<Button>()) {
        b->click();
    }
}

}  // namespace engine
