/*
 * Feeds SDL events into the engine: presses become pointer events, while keys and pads become
 * driving state, tilt and button taps. handle() passes each event to a small handler. For driving
 * controls the handler first records what is down in the sets and maps kept here and then
 * recomputes the engine's value from that record, so several devices can share one control. A
 * press taken by an ad is remembered as such until its release. setScreen() has to supply the real
 * sizes before positions mean anything, since both start at 1 by 1.
 */
#include "engine/backends/sdl_gl/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/AdScreenLayout.h"
#include "engine/ui/ButtonFinder.h"

namespace engine::sdl_gl {
namespace {

constexpr int kMousePointer = 0;
// Hold keys press with pointers of their own, below every device's (fingers count up from 1).
constexpr int kHeldKeyPointerBase = -2000;
// A plain cut, not a rescale: a stick leaving the dead zone jumps from 0 straight to about 0.15.
constexpr float kStickDeadZone = 0.15f;
constexpr float kTiltDegrees = 30.0f;  // the tilt keys stand for a phone held this far over

// Sint16 reaches one step further down than up, so -32768 would give slightly less than -1 without
// the max. A raw 4915 still reads as 0, and 4916 is the first value to pass the dead zone.
float axisValue(Sint16 raw) {
    const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
    return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

}  // namespace

InputMapper::InputMapper(Engine& engine) : engine_(engine) {
    // SDL counts subsystem starts, so this one is paired with the quit in the destructor.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // synthesised mice are told apart by their id and dropped
}

InputMapper::~InputMapper() {
    // Handles are closed while the controller subsystem is still up.
    for (auto& [id, c] : controllers_) {
        SDL_GameControllerClose(c.handle);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Both tables are rebuilt from nothing, so a second call replaces the bindings instead of adding
// to them. The order given is kept, and key() tries the tap bindings of a key in that order.
void InputMapper::setKeyBindings(const std::vector<KeyBinding>& keys,
                                 const std::vector<KeyBinding>& buttons) {
    buttonKeys_.clear();
    controllerButtonKeys_.clear();
    for (const KeyBinding& k : keys) {
        const SDL_Scancode code = SDL_GetScancodeFromName(k.key.c_str());
        if (code == SDL_SCANCODE_UNKNOWN) {
            engine_.log().warning("window: no key is called \"" + k.key + "\"; its binding is left out");
        } else {
            buttonKeys_.push_back({code, k.operation, k.argument, k.hold});
        }
    }
    for (const KeyBinding& b : buttons) {
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(b.key.c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
            engine_.log().warning("window: no controller button is called \"" + b.key +
                                  "\"; its binding is left out");
        } else {
            controllerButtonKeys_.push_back({button, b.operation, b.argument});
        }
    }
}

void InputMapper::setScreen(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // At least 1 on each axis, because fromWindow() divides by the window size and a minimised
    // window may report 0.
    windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    drawableSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

// Scales window units to pixels and flips y, as SDL counts from the top. With a 1280 by 720 window
// and a 2560 by 1440 drawable, (100, 50) becomes (200, 1340).
glm::vec2 InputMapper::fromWindow(int x, int y) const {
    const glm::vec2 scale = drawableSize_ / windowSize_;
    return {static_cast<float>(x) * scale.x, drawableSize_.y - static_cast<float>(y) * scale.y};
}

// SDL gives finger positions as shares of the window from 0 to 1, so the window size is not
// needed: (0.25, 0.1) on 2560 by 1440 becomes (640, 1296).
glm::vec2 InputMapper::fromTouch(float x, float y) const {
    return {x * drawableSize_.x, (1.0f - y) * drawableSize_.y};
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 p = fromWindow(e.button.x, e.button.y);
                e.type == SDL_MOUSEBUTTONDOWN ? pointerDown(kMousePointer, p) : pointerUp(kMousePointer, p);
            }
            break;
        case SDL_MOUSEMOTION:
            // The mouse has an entry only between press and release, so hovering sends nothing to
            // the engine.
            if (e.motion.which != SDL_TOUCH_MOUSEID && pointers_.count(kMousePointer)) {
                pointerMove(kMousePointer, fromWindow(e.motion.x, e.motion.y));
            }
            break;
        case SDL_FINGERDOWN: {
            // Searches for the lowest free id: with fingers 1 and 2 down, lifting 1 lets the next
            // finger be 1 again while the other stays 2.
            int id = 1;
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [id](const auto& f) { return f.second == id; })) {
                ++id;
            }
            fingers_[e.tfinger.fingerId] = id;
            pointerDown(id, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                pointerMove(it->second, fromTouch(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                // The id is given back only after its release has been sent.
                pointerUp(it->second, fromTouch(e.tfinger.x, e.tfinger.y));
                fingers_.erase(it);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            controllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            controllerAxis(e.caxis.which, static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllerButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                             e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

// The source is asked afresh on each call, so the answer follows ads that open or close between
// two events.
bool InputMapper::fullScreenAdShown() const {
    if (!adScreens_) {
        return false;
    }
    const auto screens = adScreens_();
    return std::any_of(screens.begin(), screens.end(),
                       [](const AdScreen& s) { return s.kind == AdScreen::Kind::FullScreen; });
}

// True means that an ad took the request, even if it has no close action. Callers then leave out
// the back press, so that it does not reach the game behind the ad.
bool InputMapper::closeFullScreenAd() {
    if (!adScreens_) {
        return false;
    }
    const auto screens = adScreens_();
    // Searched from the end, so with several full-screen ads the last in the list is closed first,
    // one per call.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (it->kind == AdScreen::Kind::FullScreen) {
            if (it->close) {
                it->close();
            }
            return true;
        }
    }
    return false;
}

// The rectangle is worked out from the drawable size and the UI scale of the moment, in the same
// bottom-left pixels as `p`.
bool InputMapper::onBanner(glm::vec2 p) const {
    if (!adScreens_) {
        return false;
    }
    for (const AdScreen& s : adScreens_()) {
        if (s.kind == AdScreen::Kind::Banner &&
            AdScreenLayout::banner(drawableSize_, s.position, engine_.ui().screenScale()).contains(p)) {
            return true;
        }
    }
    return false;
}

// Who owns a press is settled here and holds until release. A full-screen ad is checked before
// banners and takes presses anywhere on the screen; a banner takes only those on itself. The
// engine never hears of a press that an ad took.
void InputMapper::pointerDown(int id, glm::vec2 p) {
    Pointer& pointer = pointers_[id];
    // Starts from a blank record, in case an earlier press with this id never got its release.
    pointer = Pointer{};
    if (fullScreenAdShown()) {
        pointer.capturedByAd = true;
        pointer.onClose = AdScreenLayout::closeControl(drawableSize_).contains(p);
        return;
    }
    if (onBanner(p)) {
        pointer.capturedByAd = true;
        return;
    }
    engine_.input().pushPointer({PointerEvent::Type::Down, id, p});
}

void InputMapper::pointerMove(int id, glm::vec2 p) {
    auto it = pointers_.find(id);
    if (it != pointers_.end() && !it->second.capturedByAd) {
        engine_.input().pushPointer({PointerEvent::Type::Move, id, p});
    }
}

// The engine gets an Up for each press it was told of, even when an ad has opened since the Down.
// An ad closes only if the press both began and ended on its close control, so sliding off it
// cancels.
void InputMapper::pointerUp(int id, glm::vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        return;
    }
    // Copied and erased first, so the press is already forgotten when the ad's close action runs.
    const Pointer pointer = it->second;
    pointers_.erase(it);
    if (!pointer.capturedByAd) {
        engine_.input().pushPointer({PointerEvent::Type::Up, id, p});
    } else if (pointer.onClose && AdScreenLayout::closeControl(drawableSize_).contains(p)) {
        closeFullScreenAd();
    }
}

// Auto-repeat is dropped, so holding a key acts once. The back keys return early and never enter
// keysDown_.
void InputMapper::key(SDL_Scancode code, bool down, bool repeat) {
    if (repeat) {
        return;
    }
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
        // The back key: on an ad it closes the ad, as a phone's back button does.
        if (down && !closeFullScreenAd()) {
            engine_.input().pressBack();
        }
        return;
    }
    // The set has to change before applyHeld() reads it. With W and Up both down, letting go of W
    // finds Up still in the set and the throttle stays on.
    down ? (void)keysDown_.insert(code) : (void)keysDown_.erase(code);
    for (const DriveKey& k : kDriveKeys) {
        if (k.key == code) {
            applyHeld(k.control);
        }
    }
    // Runs for releases too, and without looking for ads, so a control pressed before an ad opened
    // still gets its release.
    for (const ButtonKey& k : buttonKeys_) {
        if (k.key == code && k.hold) {
            holdControl(k, down);
        }
    }
    // Taps happen on the press alone. Several bindings may share a key: they are tried in order
    // until one finds a button to tap.
    if (down && !fullScreenAdShown()) {
        for (const ButtonKey& k : buttonKeys_) {
            if (k.key == code && !k.hold && ButtonFinder::tap(engine_, k.operation, k.argument)) {
                break;
            }
        }
    }
}

// A hold key is a finger on the control's centre: down with the key, up at the same place with the key, so
// the control that took the press gets its release even if it moved meanwhile.
void InputMapper::holdControl(const ButtonKey& key, bool down) {
    // Each key has a pointer id of its own, so several hold keys can be down together: scancode 44
    // gives -2044.
    const int pointerId = kHeldKeyPointerBase - static_cast<int>(key.key);
    if (!down) {
        // No record means that the press never reached a control, and then there is nothing to
        // lift.
        if (auto held = heldControls_.find(key.key); held != heldControls_.end()) {
            engine_.input().pushPointer({PointerEvent::Type::Up, pointerId, held->second});
            heldControls_.erase(held);
        }
        return;
    }
    if (heldControls_.count(key.key) || fullScreenAdShown()) {
        return;
    }
    // When no control answers to the operation nothing is recorded, so the later release does
    // nothing either.
    const auto controls = engine_.ui().pressableControls(key.operation);
    if (!controls.empty()) {
        const glm::vec2 centre = engine_.ui().screenRect(*controls.front()).center();
        heldControls_[key.key] = centre;
        engine_.input().pushPointer({PointerEvent::Type::Down, pointerId, centre});
    }
}

// Works the control out anew from every key and button that drives it, instead of copying the
// latest event. It is therefore on while at least one source is down, and the order of releases
// does not matter.
void InputMapper::applyHeld(HeldControl control) {
    bool held = false;
    for (const DriveKey& k : kDriveKeys) {
        held = held || (k.control == control && keysDown_.count(k.key));
    }
    DriveControls& d = engine_.input().drive();
    switch (control) {
        case HeldControl::Throttle:
            d.throttle = held || buttonsDown_.count(SDL_CONTROLLER_BUTTON_A);
            break;
        case HeldControl::Brake:
            d.brake = held || buttonsDown_.count(SDL_CONTROLLER_BUTTON_B);
            break;
        case HeldControl::Left:
            d.left = held || buttonsDown_.count(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            break;
        case HeldControl::Right:
            d.right = held || buttonsDown_.count(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            break;
        case HeldControl::Handbrake:
            d.handbrake = held || buttonsDown_.count(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
            break;
        // Both directions lead to one value, so applyTilt() looks at both keys itself.
        case HeldControl::TiltLeft:
        case HeldControl::TiltRight:
            applyTilt();
            break;
    }
}

// Q and E cancel each other out. A right stick outside its dead zone replaces the keys' value
// instead of adding to it, and with several such sticks the last in the map wins.
void InputMapper::applyTilt() {
    float tilt = 0.0f;
    if (keysDown_.count(SDL_SCANCODE_Q)) {
        tilt -= 1.0f;
    }
    if (keysDown_.count(SDL_SCANCODE_E)) {
        tilt += 1.0f;
    }
    for (const auto& [id, c] : controllers_) {
        if (c.rightStickX != 0.0f) {
            tilt = c.rightStickX;
        }
    }
    // A phone lying in landscape reads about -1 g on y; tilting it moves gravity onto x.
    const float a = glm::radians(kTiltDegrees) * tilt;
    // Full right tilt is 30 degrees and gives (0.5, -0.87, 0); no tilt gives (0, -1, 0). The
    // length stays 1, as with real gravity at rest.
    engine_.input().setAcceleration({std::sin(a), -std::cos(a), 0.0f});
}

void InputMapper::rumble(float strength, float seconds) {
    // Clamped before the cast, because converting a float outside the integer's range is undefined
    // in C++. Strength 0.5 becomes 32767, and no shake lasts longer than 5000 ms.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 5.0f) * 1000.0f);
    for (const auto& [id, c] : controllers_) {
        SDL_GameControllerRumble(c.handle, level, level, ms);
    }
}

// SDL announces a new device by its index but a removed one by its instance id. The map uses the
// instance id, which stays the same while the pad is connected.
void InputMapper::controllerAdded(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (controllers_.count(id)) {
        // Opening a pad twice raises SDL's count on it, so this close only gives back the second
        // opening.
        SDL_GameControllerClose(handle);  // already open (added at start-up and announced again)
        return;
    }
    controllers_[id].handle = handle;
    const char* name = SDL_GameControllerName(handle);
    engine_.log().info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
}

void InputMapper::controllerRemoved(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) {
        return;
    }
    SDL_GameControllerClose(it->second.handle);
    controllers_.erase(it);
    // Buttons are not tracked per controller: an unplugged pad lets go of every held button.
    buttonsDown_.clear();
    // Recomputed after the clear, so controls held on the keyboard stay on. Buttons still held on
    // another pad count again only from their next press.
    for (HeldControl h : {HeldControl::Throttle, HeldControl::Brake, HeldControl::Left, HeldControl::Right,
                          HeldControl::Handbrake}) {
        applyHeld(h);
    }
    applySticks();
    applyTilt();
}

// Stores the reading with its own pad and leaves the merging to applySticks() or applyTilt().
// Events from pads that are not open are ignored.
void InputMapper::controllerAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) {
        return;
    }
    Controller& c = it->second;
    const float v = axisValue(value);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            c.leftStick.x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            c.rightStickX = v;
            applyTilt();
            // The right stick feeds the tilt alone, so the driving axes need no update.
            return;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            c.leftTrigger = std::max(0.0f, v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            c.rightTrigger = std::max(0.0f, v);
            break;
        default:
            return;
    }
    applySticks();
}

// Starts from zero each time, so a pad that was unplugged or centred leaves nothing behind. For
// steering the stick pushed furthest wins and keeps its sign: 0.3 and -0.8 give -0.8. The triggers
// simply take the highest value.
void InputMapper::applySticks() {
    DriveControls& d = engine_.input().drive();
    d.steerAxis = 0.0f;
    d.throttleAxis = 0.0f;
    d.brakeAxis = 0.0f;
    for (const auto& [id, c] : controllers_) {
        d.steerAxis = std::abs(c.leftStick.x) > std::abs(d.steerAxis) ? c.leftStick.x : d.steerAxis;
        d.throttleAxis = std::max(d.throttleAxis, c.rightTrigger);
        d.brakeAxis = std::max(d.brakeAxis, c.leftTrigger);
    }
}

void InputMapper::controllerButton(SDL_GameControllerButton button, bool down) {
    // As with keys, the set changes before applyHeld() reads it.
    down ? (void)buttonsDown_.insert(button) : (void)buttonsDown_.erase(button);
    static constexpr std::pair<SDL_GameControllerButton, HeldControl> kHeld[] = {
        {SDL_CONTROLLER_BUTTON_A, HeldControl::Throttle},
        {SDL_CONTROLLER_BUTTON_B, HeldControl::Brake},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, HeldControl::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, HeldControl::Right},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, HeldControl::Handbrake},
    };
    for (const auto& [b, control] : kHeld) {
        if (b == button) {
            applyHeld(control);
            // Driving buttons end here, so a tap binding on one of them has no effect.
            return;
        }
    }
    if (!down) {
        return;
    }
    if (button == SDL_CONTROLLER_BUTTON_START) {
        if (!closeFullScreenAd()) {
            engine_.input().pressBack();
        }
        return;
    }
    for (const ControllerButtonKey& k : controllerButtonKeys_) {
        // Unlike key(), this taps for every binding of the button. The ad check is repeated before
        // each, so an ad opened by one tap holds back the next.
        if (k.button == button && !fullScreenAdShown()) {
            ButtonFinder::tap(engine_, k.operation, k.argument);
        }
    }
}

// Sends the missing releases first, then empties the records, then recomputes the driving state
// from them. Recomputing before the sets are empty would leave controls on. Fingers still on the
// glass are ignored afterwards until they are put down anew.
void InputMapper::releaseAll() {
    for (const auto& [id, pointer] : pointers_) {
        if (!pointer.capturedByAd) {
            // Lifted outside the screen, so the release lands on no control. Presses taken by an
            // ad are skipped, as the engine never saw them start.
            engine_.input().pushPointer({PointerEvent::Type::Up, id, glm::vec2(-1.0f)});
        }
    }
    for (const auto& [code, centre] : heldControls_) {
        engine_.input().pushPointer(
            {PointerEvent::Type::Up, kHeldKeyPointerBase - static_cast<int>(code), centre});
    }
    heldControls_.clear();
    pointers_.clear();
    fingers_.clear();
    keysDown_.clear();
    buttonsDown_.clear();
    for (auto& [id, c] : controllers_) {
        // Only the handle survives: the pad stays open while its readings go back to zero.
        c = Controller{c.handle};
    }
    // TiltLeft alone is enough for the tilt, since either direction recomputes the whole value.
    for (HeldControl h : {HeldControl::Throttle, HeldControl::Brake, HeldControl::Left, HeldControl::Right,
                          HeldControl::Handbrake, HeldControl::TiltLeft}) {
        applyHeld(h);
    }
    applySticks();
}

}  // namespace engine::sdl_gl
