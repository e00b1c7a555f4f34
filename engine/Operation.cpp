/*
 * Calls a bound operation on its component, with the stored argument or one given at call time,
 * and renders the binding as text. An incomplete binding or a destroyed target turns the call into
 * a no-op, and an incomplete one reads "(unbound)".
 */
#include "engine/Operation.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/scenefile/ComponentRegistry.h"

namespace engine {

void OperationBinding::invoke() const {
    if (target && info && !target->isDestroyed()) {
        info->call(*target, arg);
    }
}

void OperationBinding::invokeWith(const OperationArg& override) const {
    if (target && info && !target->isDestroyed()) {
        info->call(*target, override);
    }
}

std::string OperationBinding::argText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        // std::to_string prints six decimals, so 0.5 reads "0.500000".
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(SceneObject* o) const { return o ? o->name() : "null"; }
    };
    return std::visit(Visitor{}, arg);
}

std::string OperationBinding::describe() const {
    if (!target || !info) {
        return "(unbound)";
    }
    const ComponentType* type = target->engine().registry().typeOf(*target);
    std::string text = (type ? type->name : std::string("?")) + "." + info->name;
    const std::string a = argText();
    // No argument gives empty text, and the parentheses are then left out as well.
    return a.empty() ? text : text + "(" + a + ")";
}

}  // namespace engine
