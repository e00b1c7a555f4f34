#pragma once

#include <string>
#include <variant>

namespace engine {

class Component;
class SceneObject;

// The argument a bound operation takes: nothing, a bool, an integer (enumerations included), a float, or a
// scene object.
using OperationArg = std::variant<std::monostate, bool, int, float, SceneObject*>;
enum class ArgKind { None, Bool, Int, Float, Object };

struct OperationInfo;

// A button's (or slider's) binding: operation `info` of component `target`, called with `arg`.
struct OperationBinding {
    Component* target = nullptr;
    const OperationInfo* info = nullptr;
    OperationArg arg;
    bool passesSender = false;  // the argument is the bound widget's own scene object (slider events)

    explicit operator bool() const { return target && info; }
    void invoke() const;
    void invokeWith(const OperationArg& override) const;
    // "Component.Operation(arg)" for messages and scripts.
    std::string describe() const;
    std::string argText() const;
};

}  // namespace engine
