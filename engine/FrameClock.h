#pragma once

namespace engine {

// Turns the wall-clock time between frames into the time each frame advances the game. A frame steps
// the game at most `kLongestStep`; what a slow frame took beyond that is carried into the frames after
// (up to `kLongestCarry`), so game time keeps up with real time while frames come slowly and unevenly,
// and each step stays small. A gap longer than `kStall` (the process stopped, a hidden page) is a pause:
// it advances the game one longest step and nothing more.
class FrameClock {
  public:
    static constexpr double kFirstFrame = 1.0 / 60.0;
    static constexpr double kLongestStep = 0.1;
    static constexpr double kLongestCarry = 0.25;
    static constexpr double kStall = 0.5;

    // A frame begins `now` seconds after any fixed origin (a steady clock): returns how far it advances
    // the game, in seconds.
    float frameBegins(double now);
    // Real time not yet given to the game.
    double carried() const { return carried_; }

  private:
    bool started_ = false;
    double previous_ = 0.0;
    double carried_ = 0.0;
};

}  // namespace engine
