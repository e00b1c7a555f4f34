#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// One pointer (mouse or finger) event in screen pixels, origin at the bottom-left corner, y up.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int pointerId = 0;
    glm::vec2 position{0.0f};
};

// The driving controls held by the keyboard, a game controller or a script. On-screen pedals and buttons
// feed the vehicle package through their own components.
struct DriveControls {
    bool throttle = false;
    bool brake = false;
    bool left = false;
    bool right = false;
    bool handbrake = false;
    float steerAxis = 0.0f;     // analog steering from a controller stick, -1..1
    float throttleAxis = 0.0f;  // analog throttle, 0..1
    float brakeAxis = 0.0f;     // analog brake, 0..1
};

// A shake of the game controllers: strength 0..1 for a while.
struct Rumble {
    float strength = 0.0f;
    float seconds = 0.0f;
};

// Input gathered by the backend before each frame; per-frame events are cleared after the frame.
class Input {
  public:
    // The platform's own use of the back key (on a phone it closes the ad on screen): when `takes` answers
    // true the press ends there and the game never sees it.
    void setBackInterceptor(std::function<bool()> takes) { backInterceptor_ = std::move(takes); }
    void pressBack() {
        if (!(backInterceptor_ && backInterceptor_())) {
            backPressed_ = true;
        }
    }
    bool backPressedThisFrame() const { return backPressed_; }

    void pushPointer(const PointerEvent& e) { pointerEvents_.push_back(e); }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

    DriveControls& drive() { return drive_; }
    const DriveControls& drive() const { return drive_; }

    // Device tilt in g (x right, y up, z out of the screen); desktop backends feed a stand-in.
    glm::vec3 acceleration() const { return acceleration_; }
    void setAcceleration(const glm::vec3& a) { acceleration_ = a; }

    // Asks for the game controllers to shake, where the platform can; the strongest ask waits for the
    // backend, which takes it after the frame.
    void rumble(const Rumble& r) {
        if (!pendingRumble_ || r.strength > pendingRumble_->strength) {
            pendingRumble_ = r;
        }
        ++rumbleRequests_;
    }
    std::optional<Rumble> takeRumble() { return std::exchange(pendingRumble_, std::nullopt); }
    long rumbleRequests() const { return rumbleRequests_; }

    // Size of the screen in pixels.
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(const glm::vec2& s) { screenSize_ = s; }

    void endFrame() {
        backPressed_ = false;
        pointerEvents_.clear();
    }

  private:
    std::function<bool()> backInterceptor_;
    bool backPressed_ = false;
    std::vector<PointerEvent> pointerEvents_;
    DriveControls drive_;
    glm::vec3 acceleration_{0.0f, -1.0f, 0.0f};
    glm::vec2 screenSize_{1280.0f, 720.0f};
    std::optional<Rumble> pendingRumble_;
    long rumbleRequests_ = 0;
};

}  // namespace engine
