/*
 * Turns the names in a scene file into pointers: objects and materials through the Scene,
 * component types and operations through the registry. Each lookup returns a usable result or
 * throws with the file and JSON path, so callers do not test for null. resolveBinding combines
 * them, going from target to component to operation because each lookup needs the one before, and
 * then checks the argument against the operation's kind.
 */
#include "engine/Component.h"
#include "engine/Printable.h"
#include "engine/Scene.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"

namespace engine {

// With file "a.json" and path "/objects/0" the message reads "a.json: at /objects/0: expected an
// integer". An empty path, the document root, is shown as "/".
void FieldContext::fail(std::string_view what) const {
    // The path's names and the outside text in `what` are escaped where they were put in.
    throw SceneError(printable(state_->file) + ": at " + (path_.empty() ? std::string("/") : path_) + ": " +
                     std::string(what));
}

SceneObject* FieldContext::resolveObject(const std::string& objectPath) const {
    SceneObject* o = state_->scene->find(objectPath);
    if (!o) {
        fail("no object at path \"" + printable(objectPath) + "\"");
    }
    return o;
}

// Compares the dynamic type exactly, so a component of a class derived from the named one does not
// match. With several of the same type, the first in the object's list is taken.
Component* FieldContext::resolveComponent(SceneObject& object, std::string_view typeName) const {
    const ComponentType* type = state_->registry->find(typeName);
    if (!type) {
        fail("unknown component \"" + printable(typeName) + "\"");
    }
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (std::type_index(typeid(component)) == type->type) {
            return c.get();
        }
    }
    fail("object \"" + printable(object.path()) + "\" has no component " + printable(typeName));
}

const Material* FieldContext::material(const std::string& name) const {
    const Material* m = state_->scene->material(name);
    if (!m) {
        fail("unknown material \"" + printable(name) + "\"");
    }
    return m;
}

// Expects a JSON object, which the OperationBinding codec has checked, and must run as a deferred
// step because the target may come later in the file.
OperationBinding FieldContext::resolveBinding(const nlohmann::json& j) const {
    // Unknown keys are refused first, so a misspelt optional key such as "arg" is reported instead
    // of being taken as absent.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "arg" &&
            it.key() != "sender") {
            at(it.key()).fail("unknown binding key \"" + printable(it.key()) + "\"");
        }
    }
    if (!j.contains("target") || !j["target"].is_string()) {
        at("target").fail("expected the path of the target object");
    }
    if (!j.contains("component") || !j["component"].is_string()) {
        at("component").fail("expected a component name");
    }
    if (!j.contains("operation") || !j["operation"].is_string()) {
        at("operation").fail("expected an operation name");
    }
    SceneObject* target = at("target").resolveObject(j["target"].get<std::string>());
    const std::string typeName = j["component"].get<std::string>();
    Component* component = at("component").resolveComponent(*target, typeName);
    // Not null here: resolveComponent has already failed if this name is unknown.
    const ComponentType* type = state_->registry->find(typeName);
    const std::string opName = j["operation"].get<std::string>();
    const OperationInfo* op = type->operation(opName);
    if (!op) {
        at("operation")
            .fail("component " + printable(typeName) + " has no operation \"" + printable(opName) + "\"");
    }
    OperationBinding binding;
    binding.target = component;
    // Points into the type's operations vector in the registry, so the registry must outlive the
    // binding and no operation may be added to that type afterwards.
    binding.info = op;
    if (j.contains("sender")) {
        if (!j["sender"].is_boolean()) {
            at("sender").fail("expected true or false");
        }
        binding.passesSender = j["sender"].get<bool>();
    }
    // A missing "arg" and an explicit null both become null here, and the cases below treat them
    // alike.
    const nlohmann::json arg = j.value("arg", nlohmann::json());
    FieldContext actx = at("arg");
    switch (op->kind) {
        case ArgKind::None:
            if (!arg.is_null()) {
                actx.fail(printable(opName) + " takes no argument");
            }
            break;
        case ArgKind::Bool:
            if (!arg.is_boolean()) {
                actx.fail(printable(opName) + " takes true or false");
            }
            binding.arg = arg.get<bool>();
            break;
        case ArgKind::Int:
            if (!arg.is_number_integer()) {
                actx.fail(printable(opName) + " takes an integer");
            }
            binding.arg = arg.get<int>();
            break;
        case ArgKind::Float:
            if (!arg.is_number()) {
                // With "sender" true the number may be left out; binding.arg then keeps its
                // initial value.
                if (!binding.passesSender) {
                    actx.fail(printable(opName) + " takes a number");
                }
            } else {
                binding.arg = arg.get<float>();
            }
            break;
        case ArgKind::Object:
            if (arg.is_string()) {
                // Resolved through actx, so a wrong path is reported at ".../arg" and not at the
                // binding as a whole.
                binding.arg = actx.resolveObject(arg.get<std::string>());
            } else if (!arg.is_null() || !binding.passesSender) {
                if (!arg.is_null()) {
                    actx.fail(printable(opName) + " takes an object path");
                }
                binding.arg = static_cast<SceneObject*>(nullptr);
            }
            break;
    }
    return binding;
}

}  // namespace engine
