#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// One command of a scripted session.
struct ScriptCommand {
    enum class Kind { Wait, Tap, TapObject, KeyBack, Hold, Autopilot, CloseAd, Quit };
    Kind kind;
    int line = 0;
    std::string text;      // the line as written, for messages
    float seconds = 0.0f;  // wait, hold
    std::string target;    // tap: "Component.Operation"; tap-object: object name; hold: control;
                           // autopilot: "novice", "beginner" or empty (the expert)
    bool hasArg = false;   // tap with "(ARG)"
    std::string arg;       // tap argument as written
};

// A syntax error: "FILE:LINE: what".
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script; `file` names it in messages. Comments start with '#'.
std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file);

}  // namespace app
