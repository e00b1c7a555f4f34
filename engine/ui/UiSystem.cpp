/*
 * Lays UI objects out as screen rectangles and uses those same rectangles for the draw list, hit
 * tests and pointer routing. Frames are worked out afresh for a query, from the nearest enabled
 * canvas down, so an object moved by a handler is found at its new place by the next query. A
 * pointer down stores its widget in presses_ under the pointer id; later moves and the up go to
 * that stored widget, wherever the pointer is by then. canTap and pressableControls ask widgetAt,
 * which is also how a real pointer down picks its target.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace engine {
namespace {

// Compared with the compounded pixels per unit, canvas factor included, not with an object's own
// scale.
constexpr float kScaledToNothing = 1e-4f;
constexpr int kTapPointerId = -1000;  // the pointer that tap() uses; no device reports it

// An object's layout rectangle in its local frame, and the map from that frame to the screen
// (screen = k * local + b, per axis).
struct Frame {
    // Frames under one canvas share its coordinate space. Scales go into k and b alone, so a
    // child's anchors work on the parent's unscaled rectangle.
    ScreenRect local;
    glm::vec2 k{1.0f};
    glm::vec2 b{0.0f};

    // A negative scale swaps the corners, so they are sorted again: local 10 to 20 with k = -1 and
    // b = 50 maps to 40 and 30, and gives 30 to 40.
    ScreenRect screen() const {
        const glm::vec2 p = k * local.min + b;
        const glm::vec2 q = k * local.max + b;
        return {glm::min(p, q), glm::max(p, q)};
    }
    bool scaledToNothing() const {
        return std::abs(k.x) < kScaledToNothing || std::abs(k.y) < kScaledToNothing;
    }
};

// Gives null for a disabled component as well as for a missing one, so a disabled RectLayout lays
// out as if it were absent.
template <class T>
T* enabledComponent(const SceneObject& object) {
    T* c = object.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

constexpr float kNarrowestAspect = 4.0f / 3.0f;

// A screen narrower than 4:3 shows a landscape canvas letterboxed: its reference shape fitted to the
// screen's width and centred, instead of scaled by height and cut at the sides.
bool letterboxed(glm::vec2 ref, glm::vec2 screen) {
    // Multiplying by the height instead of dividing needs no guard against a height of zero.
    return ref.x > ref.y && screen.x < kNarrowestAspect * screen.y;
}

float scaleFactor(const Canvas& canvas, glm::vec2 screen) {
    // At least one unit per axis keeps the divisions and logarithms below finite.
    const glm::vec2 ref = glm::max(canvas.referenceResolution, glm::vec2(1.0f));
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    if (letterboxed(ref, screen)) {
        return screen.x / ref.x;
    }
    // The smaller ratio lets the whole reference area fit; the other axis gains extra units. A
    // 1920x1080 reference on a 2400x1080 screen gives min(1.25, 1) = 1 and a canvas 2400 units
    // wide.
    if (canvas.expand) {
        return std::min(screen.x / ref.x, screen.y / ref.y);
    }
    // Blend width and height matching in log space, so that halving one and doubling the other cancel out.
    const float byWidth = std::log2(screen.x / ref.x);
    const float byHeight = std::log2(screen.y / ref.y);
    const float match = std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f);
    // A match of 0 gives the width ratio and 1 the height ratio. For a 1000x1000 reference on a
    // 2000x500 screen with match 0.5, the logs are 1 and -1, the blend is 0 and the factor is 1,
    // where a plain average of the ratios would give 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Frame canvasFrame(const Canvas& canvas, glm::vec2 screen) {
    const float s = scaleFactor(canvas, screen);
    const glm::vec2 ref = glm::max(canvas.referenceResolution, glm::vec2(1.0f));
    // The size test mirrors the early return in scaleFactor: without a real screen the factor is
    // 1, not the width ratio that the centring relies on.
    if (screen.x > 0.0f && screen.y > 0.0f && letterboxed(ref, screen)) {
        // A 1600x900 reference on an 800x800 screen has s = 0.5 and is 450 pixels high, so b.y is
        // 0.5 * (800 - 450) = 175 and the canvas covers 175 to 625.
        return {{glm::vec2(0.0f), ref}, glm::vec2(s), glm::vec2(0.0f, 0.5f * (screen.y - ref.y * s))};
    }
    // The canvas gets as many units as the screen holds at this factor, so anchors at 0 and 1 land
    // on the screen's edges whatever its shape.
    return {{glm::vec2(0.0f), screen / s}, glm::vec2(s), glm::vec2(0.0f)};
}

// The child's frame inside its parent's frame.
Frame childFrame(const Frame& parent, const SceneObject& child) {
    const Animator* animator = enabledComponent<Animator>(child);
    const glm::vec2 animOffset = animator ? animator->offset() : glm::vec2(0.0f);
    const glm::vec2 animScale = animator ? glm::vec2(animator->scale()) : glm::vec2(1.0f);

    Frame f;
    glm::vec2 pivotPoint;
    if (const RectLayout* layout = enabledComponent<RectLayout>(child)) {
        const glm::vec2 parentSize = parent.local.size();
        const glm::vec2 anchorLow = parent.local.min + parentSize * layout->anchorMin;
        const glm::vec2 anchorHigh = parent.local.min + parentSize * layout->anchorMax;
        // With both anchors at one point sizeDelta is the whole size; with anchors apart it is
        // added to the stretch between them. In a parent 800 wide, anchors 0 and 1 with sizeDelta
        // -40 give 760, which a pivot of 0.5 places at 20 to 780.
        const glm::vec2 size = (anchorHigh - anchorLow) + layout->sizeDelta;
        pivotPoint =
            anchorLow + (anchorHigh - anchorLow) * layout->pivot + layout->anchoredPosition + animOffset;
        // Working back from the pivot keeps that point fixed when the size changes.
        f.local.min = pivotPoint - size * layout->pivot;
        f.local.max = f.local.min + size;
    } else {
        f.local = {parent.local.min + animOffset, parent.local.max + animOffset};
        pivotPoint = f.local.center();
    }
    // Own scale about the pivot: screen = k * (P + s * (x - P)) + b.
    const glm::vec2 s = glm::vec2(child.localScale()) * animScale;
    f.k = parent.k * s;
    // Chosen so that the pivot lands where the parent's map puts it. With parent.k = 2, parent.b =
    // 0, pivot 100 and s = 0.5, k is 1 and b is 2 * (100 - 50) = 100, so 100 still maps to 200.
    f.b = parent.k * (pivotPoint - s * pivotPoint) + parent.b;
    return f;
}

// Climbs to the nearest enabled canvas, then applies childFrame on the way back down. The canvas
// object's own RectLayout, scale and parents play no part, which matches where collect starts.
// Activity is not looked at, so hidden objects get a frame too.
std::optional<Frame> frameOf(const SceneObject& object, glm::vec2 screen) {
    if (const Canvas* canvas = enabledComponent<Canvas>(object)) {
        return canvasFrame(*canvas, screen);
    }
    if (!object.parent()) {
        return std::nullopt;
    }
    const std::optional<Frame> parent = frameOf(*object.parent(), screen);
    if (!parent) {
        return std::nullopt;
    }
    return childFrame(*parent, object);
}

// Must stop at the same canvas as frameOf, or the scale reported for an object would not be the
// one it is laid out with.
const Canvas* canvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const Canvas* canvas = enabledComponent<Canvas>(*o)) {
            return canvas;
        }
    }
    return nullptr;
}

// A raycast-target Image is listed here but not in isWidget: it blocks what lies behind it, and if
// no widget holds it the pointer reaches nothing.
bool takesPointer(const SceneObject& object) {
    if (const Image* image = enabledComponent<Image>(object); image && image->raycastTarget) {
        return true;
    }
    return enabledComponent<Button>(object) || enabledComponent<Slider>(object) ||
           enabledComponent<PointerEventTrigger>(object);
}

bool isWidget(const SceneObject& object) {
    return enabledComponent<Button>(object) || enabledComponent<Slider>(object) ||
           enabledComponent<PointerEventTrigger>(object);
}

// The nearest widget at or above `object`, within its canvas.
SceneObject* widgetFor(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent()) {
        if (isWidget(*o)) {
            return o;
        }
        // Tested after isWidget, so a widget on the canvas object itself still counts, while one
        // above a nested canvas does not.
        if (enabledComponent<Canvas>(*o)) {
            break;
        }
    }
    return nullptr;
}

void collect(SceneObject& object, const Frame& frame, int sortOrder, std::vector<UiDrawItem>& out) {
    // Returning here drops the whole subtree. activeSelf is enough for descendants, since an
    // inactive ancestor inside the canvas has already ended the walk.
    if (!object.activeSelf() || frame.scaledToNothing()) {
        return;
    }
    out.push_back({&object, frame.screen(), sortOrder});
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        SceneObject& child = *object.child(i);
        if (enabledComponent<Canvas>(child)) {
            continue;  // a nested canvas is a root of its own
        }
        collect(child, childFrame(frame, child), sortOrder, out);
    }
}

void sliderFollow(Slider& slider, glm::vec2 position, const ScreenRect& rect) {
    const float width = rect.size().x;
    // Clamping holds the slider at its end when the drag leaves the rectangle, and a rectangle
    // without width gives minValue. For a rectangle from 100 to 300, x = 150 gives t = 0.25, which
    // is 2.5 on a range of 0 to 10.
    const float t = width > 0.0f ? std::clamp((position.x - rect.min.x) / width, 0.0f, 1.0f) : 0.0f;
    slider.setValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

PointerEventData dataOf(const PointerEvent& event) {
    return {event.position, event.pointerId};
}

// Whether `binding` calls `operation`, given as "Operation" or "Component.Operation".
bool callsOperation(Engine& engine, const OperationBinding& binding, std::string_view operation) {
    if (!binding) {
        return false;
    }
    const auto dot = operation.find('.');
    if (dot == std::string_view::npos) {
        return binding.info->name == operation;
    }
    const ComponentType* type = engine.registry().typeOf(*binding.target);
    // Splits at the first dot: "Menu.Open" needs an operation named Open on a target registered as
    // Menu. The type is tested for null before its name is read.
    return binding.info->name == operation.substr(dot + 1) && type && type->name == operation.substr(0, dot);
}

// An object argument is named as the scene file writes it (its path from the scene's roots) or by its name.
bool argumentMatches(const OperationBinding& binding, std::string_view argument) {
    // Null when the argument is of another kind; that case, a null object and a differing path all
    // fall through to the text comparison.
    const auto* object = std::get_if<SceneObject*>(&binding.arg);
    if (object && *object && (*object)->path() == argument) {
        return true;
    }
    return binding.argText() == argument;
}

}  // namespace

void UiSystem::processInput() {
    // Handlers may push further events: route the frame's events as they stood.
    const std::vector<PointerEvent> events = engine_.input().pointerEvents();
    for (const PointerEvent& event : events) {
        routePointer(event);
    }
}

void UiSystem::update() {
    const float dt = engine_.time().unscaledDeltaTime;
    // Goes by index because a step that leads to addAnimator may reallocate the vector, which
    // would invalidate iterators. An animator added that way is stepped in this same pass.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        animators_[i]->step(dt);
    }
}

void UiSystem::addAnimator(Animator& animator) {
    // A second entry would step the animator twice a frame.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.push_back(&animator);
    }
}

void UiSystem::removeAnimator(Animator& animator) {
    // The list holds plain pointers, so an animator has to be removed before it is destroyed.
    // Removing one that is not listed changes nothing.
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator), animators_.end());
}

ScreenRect UiSystem::screenRect(const SceneObject& object) const {
    const std::optional<Frame> frame = frameOf(object, engine_.input().screenSize());
    return frame ? frame->screen() : ScreenRect{};
}

float UiSystem::screenScale() const {
    const Canvas* top = nullptr;
    if (engine_.hasActiveScene()) {
        engine_.activeScene().forEachComponent([&top](Component& c) {
            auto* canvas = dynamic_cast<Canvas*>(&c);
            // Strictly greater, so of several canvases with the same order the first one visited
            // is kept.
            if (canvas && canvas->isActiveAndEnabled() && (!top || canvas->sortOrder > top->sortOrder)) {
                top = canvas;
            }
        });
    }
    return top ? scaleFactor(*top, engine_.input().screenSize()) : 1.0f;
}

float UiSystem::canvasScale(const SceneObject& object) const {
    const Canvas* canvas = canvasOf(object);
    return canvas ? scaleFactor(*canvas, engine_.input().screenSize()) : 1.0f;
}

// Does not ask whether the object is on the screen or covered; canTap and pressableControls add
// that through widgetAt.
bool UiSystem::isVisible(const SceneObject& object) const {
    if (!object.activeInHierarchy()) {
        return false;
    }
    const Canvas* canvas = canvasOf(object);
    if (!canvas || !canvas->isActiveAndEnabled()) {
        return false;
    }
    // Scale compounds down the tree, so the object's own frame says whether anything above shrank it away.
    const std::optional<Frame> frame = frameOf(object, engine_.input().screenSize());
    return frame && !frame->scaledToNothing();
}

std::vector<UiDrawItem> UiSystem::drawList() const {
    std::vector<const Canvas*> canvases;
    auto gather = [&canvases](Scene& scene) {
        scene.forEachComponent([&canvases](Component& c) {
            if (auto* canvas = dynamic_cast<Canvas*>(&c); canvas && canvas->isActiveAndEnabled()) {
                canvases.push_back(canvas);
            }
        });
    };
    gather(engine_.persistentScene());
    if (engine_.hasActiveScene()) {
        gather(engine_.activeScene());
    }
    // The sort has to be stable: an unstable one could reorder canvases of equal sortOrder, and
    // with them which object hitTest finds on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });

    const glm::vec2 screen = engine_.input().screenSize();
    std::vector<UiDrawItem> items;
    for (const Canvas* canvas : canvases) {
        collect(canvas->object(), canvasFrame(*canvas, screen), canvas->sortOrder, items);
    }
    return items;
}

SceneObject* UiSystem::hitTest(glm::vec2 p) const {
    const glm::vec2 screen = engine_.input().screenSize();
    if (p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) {
        return nullptr;  // nothing is drawn off the screen
    }
    if (overlay_ && overlay_(p)) {
        return nullptr;
    }
    const std::vector<UiDrawItem> items = drawList();
    // The list runs back to front, so the first match from its end is the topmost. Objects that do
    // not take the pointer are passed over and let it through.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (takesPointer(*it->object) && it->rect.contains(p)) {
            return it->object;
        }
    }
    return nullptr;
}

SceneObject* UiSystem::widgetAt(glm::vec2 p) const {
    return widgetFor(hitTest(p));
}

// An Image on top of the button does not spoil the test if it is the button's child, as widgetAt
// climbs from it to the button. A child that is itself a widget at the centre does make this
// false.
bool UiSystem::canTap(const Button& button) const {
    if (!button.isActiveAndEnabled() || !button.interactable || !isVisible(button.object())) {
        return false;
    }
    // Off the screen (a panel slid away) nothing is hit, so the centre test covers that too.
    return widgetAt(screenRect(button.object()).center()) == &button.object();
}

void UiSystem::tap(const SceneObject& object) {
    // Worked out once, so both events hit the same point even if the down handler moves the
    // object. Whatever widget is on top there gets the tap, so callers who need this very object
    // should ask first, as canTap does for buttons.
    const glm::vec2 centre = screenRect(object).center();
    routePointer({PointerEvent::Type::Down, kTapPointerId, centre});
    routePointer({PointerEvent::Type::Up, kTapPointerId, centre});
}

void UiSystem::routePointer(const PointerEvent& event) {
    switch (event.type) {
        case PointerEvent::Type::Down:
            pointerDown(event);
            break;
        case PointerEvent::Type::Move:
            pointerMove(event);
            break;
        case PointerEvent::Type::Up:
            pointerUp(event);
            break;
    }
}

void UiSystem::pointerDown(const PointerEvent& event) {
    if (presses_.count(event.pointerId)) {
        // A down without the up before it (a lost event): release the old press first.
        pointerUp({PointerEvent::Type::Up, event.pointerId, event.position});
    }
    SceneObject* target = widgetAt(event.position);
    // No press is stored, so the later moves and up of this pointer are ignored even if they pass
    // over a widget.
    if (!target) {
        return;
    }
    // Stored before any handler runs, so that an up routed from inside one finds its press.
    presses_[event.pointerId] = Press{ObjectRef(target)};
    // A button that is not interactable still captures the pointer, but without the pressed state
    // pointerUp will not click it.
    if (auto* button = enabledComponent<Button>(*target); button && button->interactable) {
        button->setPressed(true);
    }
    if (auto* slider = enabledComponent<Slider>(*target)) {
        sliderFollow(*slider, event.position, screenRect(*target));
    }
    if (auto* trigger = enabledComponent<PointerEventTrigger>(*target)) {
        trigger->dispatch(PointerEventType::PointerDown, dataOf(event));
    }
}

void UiSystem::pointerMove(const PointerEvent& event) {
    auto it = presses_.find(event.pointerId);
    if (it == presses_.end()) {
        return;
    }
    SceneObject* target = it->second.target.get();
    // The press is kept while its object is inactive, so the up can still be delivered.
    if (!target || !target->activeInHierarchy()) {
        return;
    }
    if (auto* button = enabledComponent<Button>(*target)) {
        // Sliding off the button clears the pressed state and sliding back restores it, so a
        // release outside does not click.
        button->setPressed(button->interactable && widgetAt(event.position) == target);
    }
    if (auto* slider = enabledComponent<Slider>(*target)) {
        sliderFollow(*slider, event.position, screenRect(*target));
    }
    if (auto* trigger = enabledComponent<PointerEventTrigger>(*target)) {
        trigger->dispatch(PointerEventType::Drag, dataOf(event));
    }
}

void UiSystem::pointerUp(const PointerEvent& event) {
    auto it = presses_.find(event.pointerId);
    if (it == presses_.end()) {
        return;
    }
    SceneObject* target = it->second.target.get();
    // Erased before any handler is called: one that routes events may change presses_, which could
    // leave the iterator dangling or put a new press under this id.
    presses_.erase(it);
    if (!target) {
        return;
    }
    // The release reaches a trigger even when its object was hidden meanwhile, so nothing stays held.
    if (auto* trigger = enabledComponent<PointerEventTrigger>(*target)) {
        trigger->dispatch(PointerEventType::PointerUp, dataOf(event));
    }
    if (auto* button = enabledComponent<Button>(*target)) {
        // Read before it is cleared, and cleared before click(), so the click handler sees a
        // released button.
        const bool wasPressed = button->pressed();
        button->setPressed(false);
        // The position is tested again because the pointer may have left since the last move, and
        // the trigger's handler above may have hidden or covered the button.
        if (wasPressed && button->isActiveAndEnabled() && widgetAt(event.position) == target) {
            button->click();
        }
    }
}

std::vector<Button*> UiSystem::boundButtons(std::string_view operation,
                                            std::optional<std::string_view> argument) const {
    std::vector<Button*> found;
    auto consider = [&](Component& c) {
        auto* b = dynamic_cast<Button*>(&c);
        // Selects by binding alone, with no test of visibility or interactable; canTap answers
        // that for a button found here.
        if (!b || !callsOperation(engine_, b->onClick, operation)) {
            return;
        }
        if (argument && !argumentMatches(b->onClick, *argument)) {
            return;
        }
        found.push_back(b);
    };
    if (engine_.hasActiveScene()) {
        engine_.activeScene().forEachComponent(consider);
    }
    engine_.persistentScene().forEachComponent(consider);
    return found;
}

std::vector<SceneObject*> UiSystem::pressableControls(std::string_view operation) const {
    std::vector<SceneObject*> found;
    auto consider = [&](Component& c) {
        auto* t = dynamic_cast<PointerEventTrigger*>(&c);
        // The binding is compared before the visibility and hit tests, since widgetAt builds a
        // whole draw list for a candidate.
        if (t && t->isActiveAndEnabled() && callsOperation(engine_, t->onPointerDown, operation) &&
            isVisible(t->object()) && widgetAt(screenRect(t->object()).center()) == &t->object()) {
            found.push_back(&t->object());
        }
    };
    if (engine_.hasActiveScene()) {
        engine_.activeScene().forEachComponent(consider);
    }
    engine_.persistentScene().forEachComponent(consider);
    return found;
}

}  // namespace engine
