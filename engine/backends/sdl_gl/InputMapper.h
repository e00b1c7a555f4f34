#pragma once

#include <SDL.h>

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/sdl_gl/WindowOptions.h"
#include "engine/backends/sdl_gl/detail/KeyBindings.h"
#include "engine/input/Input.h"
#include "engine/ui/AdScreen.h"

namespace engine {
class Engine;
}

namespace engine::sdl_gl {

// Turns SDL events into the engine's input: pointer events in framebuffer pixels (origin bottom-left;
// the mouse is pointer 0, each finger gets the lowest free id from 1), the back key, the held driving
// controls, HUD keys, game controllers (hot-plugged) and a tilt stand-in. Held controls are written to
// the engine only when they change, so a script's holds stand until a key or stick changes them. While a
// full-screen ad is shown the pointer belongs to the ad: only its close control answers.
class InputMapper {
  public:
    explicit InputMapper(Engine& engine);
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    void setAdScreens(AdScreenSource source) { adScreens_ = std::move(source); }
    // The keys and controller buttons that tap UI buttons. A name SDL does not know is logged and skipped.
    void setKeyBindings(const std::vector<KeyBinding>& keys, const std::vector<KeyBinding>& buttons);
    // Window size (event coordinates) and drawable size (pixels the game sees).
    void setScreen(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    void handle(const SDL_Event& event);
    // Lifts every pointer, key and stick (focus lost): nothing stays held while the game is away.
    void releaseAll();
    // Shakes every open controller that can (SDL ignores the ones that cannot).
    void rumble(float strength, float seconds);
    std::size_t controllerCount() const { return controllers_.size(); }

  private:
    struct ButtonKey {
        SDL_Scancode key;
        std::string operation;
        std::string argument;
        bool hold = false;
    };
    struct ControllerButtonKey {
        SDL_GameControllerButton button;
        std::string operation;
        std::string argument;
    };
    struct Pointer {
        bool capturedByAd = false;
        bool onClose = false;
    };
    struct Controller {
        SDL_GameController* handle = nullptr;
        glm::vec2 leftStick{0.0f};
        float rightStickX = 0.0f;
        float leftTrigger = 0.0f;
        float rightTrigger = 0.0f;
    };

    glm::vec2 fromWindow(int x, int y) const;
    glm::vec2 fromTouch(float x, float y) const;
    void pointerDown(int id, glm::vec2 p);
    void pointerMove(int id, glm::vec2 p);
    void pointerUp(int id, glm::vec2 p);
    bool fullScreenAdShown() const;
    bool closeFullScreenAd();
    bool onBanner(glm::vec2 p) const;
    void key(SDL_Scancode code, bool down, bool repeat);
    void holdControl(const ButtonKey& key, bool down);
    void applyHeld(HeldControl control);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void controllerAxis(SDL_JoystickID id, SDL_GameControllerAxis axis, Sint16 value);
    void controllerButton(SDL_GameControllerButton button, bool down);
    void applySticks();
    void applyTilt();

    Engine& engine_;
    AdScreenSource adScreens_;
    glm::vec2 windowSize_{1.0f};
    glm::vec2 drawableSize_{1.0f};
    std::map<int, Pointer> pointers_;
    std::map<SDL_FingerID, int> fingers_;
    std::set<SDL_Scancode> keysDown_;
    std::map<SDL_JoystickID, Controller> controllers_;
    std::set<SDL_GameControllerButton> buttonsDown_;
    std::vector<ButtonKey> buttonKeys_;
    std::map<SDL_Scancode, glm::vec2> heldControls_;  // hold keys down, at the control they pressed
    std::vector<ControllerButtonKey> controllerButtonKeys_;
};

}  // namespace engine::sdl_gl
