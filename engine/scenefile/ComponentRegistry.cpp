/*
 * Answers lookups by scanning lists in registration order and gives null when nothing matches. The
 * constructor registers the engine's components before anything else can be added, so a later type
 * under a name already taken is never returned by find.
 */
#include "engine/scenefile/ComponentRegistry.h"

#include <algorithm>

namespace engine {

ComponentRegistry::ComponentRegistry() {
    registerEngineComponents(*this);
}

ComponentRegistry::~ComponentRegistry() = default;

const FieldInfo* ComponentType::field(std::string_view n) const {
    auto it = std::find_if(fields.begin(), fields.end(), [n](const FieldInfo& f) { return f.name == n; });
    return it == fields.end() ? nullptr : &*it;
}

const OperationInfo* ComponentType::operation(std::string_view n) const {
    auto it = std::find_if(operations.begin(), operations.end(),
                           [n](const OperationInfo& o) { return o.name == n; });
    return it == operations.end() ? nullptr : &*it;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    for (const auto& t : types_) {
        if (t->name == name) {
            return t.get();
        }
    }
    return nullptr;
}

// Compares the dynamic type exactly: a component of a derived class is not found through its base
// class's entry.
const ComponentType* ComponentRegistry::typeOf(const Component& c) const {
    const std::type_index id(typeid(c));
    for (const auto& t : types_) {
        if (t->type == id) {
            return t.get();
        }
    }
    return nullptr;
}

}  // namespace engine
