#pragma once

#include <string_view>

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace engine {

// Finds the HUD button a key stands for, by the name of the operation it is bound to.
class ButtonFinder {
  public:
    // The first button bound to `operation` (with `argument` as its argument text, when not empty) that a
    // tap would reach, or null.
    static Button* tappable(Engine& engine, std::string_view operation, std::string_view argument);
    // Taps it; false when there is none.
    static bool tap(Engine& engine, std::string_view operation, std::string_view argument);
};

}  // namespace engine
