/*
 * Builds small UI scenes in code for the tests: a canvas first, then rectangles, covers and
 * buttons as children below it. The functions return references to what they created, so a test
 * can nest objects or change them later. Button clicks reach test code through a CallOperation,
 * which must outlive the buttons bound to it.
 */
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace ui_test {

// A rectangle placed in its parent: anchors, pivot, anchored position, size.
struct Place {
    // The defaults give a 100x100 square in the middle of the parent, from (590, 310) to (690,
    // 410) on a 1280x720 canvas.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

inline engine::SceneObject& canvas(engine::Scene& s, const std::string& name, int sortOrder = 0) {
    engine::SceneObject& o = s.createObject(name);
    o.addComponent<engine::Canvas>().sortOrder = sortOrder;
    return o;
}

inline engine::SceneObject& rect(engine::SceneObject& parent, const std::string& name, const Place& p = {}) {
    engine::SceneObject& o = parent.addChild(name);
    auto& layout = o.addComponent<engine::RectLayout>();
    layout.anchorMin = p.anchorMin;
    layout.anchorMax = p.anchorMax;
    layout.pivot = p.pivot;
    layout.anchoredPosition = p.position;
    layout.sizeDelta = p.size;
    return o;
}

// A full-screen image that takes the pointer (a dialog's backdrop).
inline engine::SceneObject& cover(engine::SceneObject& parent, const std::string& name) {
    // The size is added to the span between the anchors, so zero size with anchors in opposite
    // corners fills the parent exactly.
    engine::SceneObject& o =
        rect(parent, name, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    o.addComponent<engine::Image>();
    return o;
}

// An operation that runs a callable: lets code-built scenes bind buttons without a registered component.
struct CallOperation {
    engine::OperationInfo info;
    explicit CallOperation(std::function<void()> f)
        : info{"Call", engine::ArgKind::None, [f](engine::Component&, const engine::OperationArg&) { f(); }} {
    }
};

inline engine::Button& button(engine::SceneObject& parent, const std::string& name, CallOperation& op,
                              const Place& p = {}) {
    engine::SceneObject& o = rect(parent, name, p);
    o.addComponent<engine::Image>();
    auto& b = o.addComponent<engine::Button>();
    // The callable ignores its target, so the button can name itself.
    b.onClick.target = &b;
    b.onClick.info = &op.info;
    return b;
}

}  // namespace ui_test
