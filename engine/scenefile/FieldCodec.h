/*
 * Reading goes in two phases. A codec checks the JSON type, then either writes the value at once
 * or queues a step through FieldContext::later that fills in a pointer or binding afterwards.
 * Arrays and described records recurse into the codecs of their elements and members, with a child
 * FieldContext for each, so an error names its exact place. The contexts of one load share a
 * SceneLoadState, which holds the queue. Queued steps keep the address of the field they fill and
 * a pointer to that state, so both must stay in place until the queue has run.
 */
#pragma once

// How scene-file JSON values become component fields. Each supported field type has a FieldCodec; object
// references are resolved after every object of the scene exists, so a field may point anywhere in the file.

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Operation.h"
#include "engine/Printable.h"
#include "engine/SceneObject.h"
#include "engine/scenefile/RecordFields.h"
#include "engine/scenefile/SceneError.h"

namespace engine {

struct Material;
class ComponentRegistry;
class Scene;

// Shared by every field read of one scene load.
struct SceneLoadState {
    std::string file;
    Scene* scene = nullptr;
    const ComponentRegistry* registry = nullptr;
    // Steps queued by FieldContext::later, in the order the fields were read. They may throw
    // SceneError just as a direct read does.
    std::vector<std::function<void()>> deferred;
};

// A place in the scene file plus the shared load state. It is cheap to copy, and the deferred
// lambdas capture it by value so a late error still reports the place of the original field. Those
// lambdas are not mutable, so the methods they call on it must be const.
class FieldContext {
  public:
    FieldContext(SceneLoadState& state, std::string jsonPath) : state_(&state), path_(std::move(jsonPath)) {}

    const std::string& path() const { return path_; }
    // Extends the path by one step over the same state: from an empty path, at("objects").at(2)
    // gives "/objects/2".
    FieldContext at(std::string_view key) const {
        return FieldContext(*state_, path_ + "/" + printable(key));
    }
    FieldContext at(std::size_t index) const {
        return FieldContext(*state_, path_ + "/" + std::to_string(index));
    }
    // Throws SceneError. The codecs rely on it not returning: the code after a failed check
    // assumes that the check held.
    [[noreturn]] void fail(std::string_view what) const;

    // Runs `step` once every object of the scene exists (reference resolution).
    void later(std::function<void()> step) const { state_->deferred.push_back(std::move(step)); }
    // Object at a slash path from the scene's roots; fails when there is none.
    SceneObject* resolveObject(const std::string& objectPath) const;
    Component* resolveComponent(SceneObject& object, std::string_view typeName) const;
    const Material* material(const std::string& name) const;
    OperationBinding resolveBinding(const nlohmann::json& j) const;

  private:
    SceneLoadState* state_;
    std::string path_;
};

template <>
struct FieldCodec<int> {
    // A number written with a fraction or exponent, such as 3.0, is a float to the JSON library
    // and is refused here.
    static void read(const nlohmann::json& j, int& out, FieldContext& ctx) {
        if (!j.is_number_integer()) {
            ctx.fail("expected an integer");
        }
        out = j.get<int>();
    }
};

template <>
struct FieldCodec<float> {
    // Integers are accepted too, so 2 reads as 2.0f.
    static void read(const nlohmann::json& j, float& out, FieldContext& ctx) {
        if (!j.is_number()) {
            ctx.fail("expected a number");
        }
        out = j.get<float>();
    }
};

template <>
struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
        if (!j.is_boolean()) {
            ctx.fail("expected true or false");
        }
        out = j.get<bool>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
        if (!j.is_string()) {
            ctx.fail("expected a text");
        }
        out = j.get<std::string>();
    }
};

// The length must match exactly: a vec3 takes neither two nor four numbers. A bad element is
// reported under its own index, for example ".../1" for the second one.
template <int N>
void readVector(const nlohmann::json& j, glm::vec<N, float>& out, FieldContext& ctx) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) {
        ctx.fail("expected an array of " + std::to_string(N) + " numbers");
    }
    for (int i = 0; i < N; ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) {
            ctx.at(static_cast<std::size_t>(i)).fail("expected a number");
        }
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
}

template <int N>
struct FieldCodec<glm::vec<N, float>> {
    static void read(const nlohmann::json& j, glm::vec<N, float>& out, FieldContext& ctx) {
        readVector<N>(j, out, ctx);
    }
};

// Enumerations are stored by number, not by name, so renumbering enumerators changes what existing
// scene files mean.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const nlohmann::json& j, E& out, FieldContext& ctx) {
        if (!j.is_number_integer()) {
            ctx.fail("expected an integer");
        }
        out = static_cast<E>(j.get<int>());
    }
};

// An object reference in a scene file: null, or the object's slash path. Returns the path, if any.
inline std::optional<std::string> readObjectPath(const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        return std::nullopt;
    }
    if (!j.is_string()) {
        ctx.fail("expected an object path");
    }
    return j.get<std::string>();
}

template <>
struct FieldCodec<SceneObject*> {
    static void read(const nlohmann::json& j, SceneObject*& out, FieldContext& ctx) {
        // Clears any default first, so null in the file means no object, and the field stays null
        // until the deferred step has run.
        out = nullptr;
        if (auto path = readObjectPath(j, ctx)) {
            // The path is copied because the local optional is gone when the step runs; out is
            // captured by reference because the step must write to the field itself.
            ctx.later([&out, path = *path, ctx] { out = ctx.resolveObject(path); });
        }
    }
};

template <>
struct FieldCodec<ObjectRef> {
    static void read(const nlohmann::json& j, ObjectRef& out, FieldContext& ctx) {
        out = ObjectRef();
        if (auto path = readObjectPath(j, ctx)) {
            ctx.later([&out, path = *path, ctx] { out = ObjectRef(ctx.resolveObject(path)); });
        }
    }
};

// A component on another object: the object's path (its first component of that type is taken).
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void read(const nlohmann::json& j, C*& out, FieldContext& ctx) {
        out = nullptr;
        if (auto path = readObjectPath(j, ctx)) {
            ctx.later([&out, path = *path, ctx] {
                // resolveObject throws rather than return null, so its result is dereferenced
                // directly. Only the component lookup needs a check.
                out = ctx.resolveObject(path)->template getComponent<C>();
                if (!out) {
                    ctx.fail("object \"" + printable(path) + "\" has no component of the expected type");
                }
            });
        }
    }
};

template <>
struct FieldCodec<const Material*> {
    static void read(const nlohmann::json& j, const Material*& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.fail("expected a material name");
        }
        // Looked up at once, unlike object references, so the scene must already hold its
        // materials when component fields are read.
        out = ctx.material(j.get<std::string>());
    }
};

template <>
struct FieldCodec<OperationBinding> {
    static void read(const nlohmann::json& j, OperationBinding& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = OperationBinding{};
            return;
        }
        if (!j.is_object()) {
            ctx.fail("expected a binding {\"target\", \"component\", \"operation\", \"arg\"}");
        }
        // The JSON is copied into the step, so the binding does not depend on the parsed document
        // still being there. Its keys and their types are checked only when the step runs.
        ctx.later([&out, j, ctx] { out = ctx.resolveBinding(j); });
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.fail("expected an array");
        }
        // Sized once, so deferred reference steps may keep pointers to the elements.
        out.clear();
        // After the clear, each element is newly value-initialised, so a member that a record
        // leaves out gets that record's own default. An empty array empties the vector.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A named variable, because read takes a non-const reference, which cannot bind to the
            // temporary that at returns.
            FieldContext element = ctx.at(i);
            FieldCodec<T>::read(j[i], out[i], element);
        }
    }
};

// Records (lists of records in components): a struct R with
//   static void describeFields(RecordFields<R>& f) { f.field("name", &R::name); ... }
template <class R>
class RecordFields {
  public:
    // The codec is chosen from the member's type at compile time and hidden behind a
    // std::function, so members of different types share one list. If a name is registered twice,
    // the first entry is used.
    template <class F>
    RecordFields& field(std::string name, F R::*member) {
        fields_.push_back({std::move(name), [member](R& r, const nlohmann::json& j, FieldContext& ctx) {
                               FieldCodec<F>::read(j, r.*member, ctx);
                           }});
        return *this;
    }
    void read(const nlohmann::json& j, R& out, FieldContext& ctx) const {
        if (!j.is_object()) {
            ctx.fail("expected a record (JSON object)");
        }
        // Walks the members present in the JSON, not the registered fields: a field the file omits
        // keeps its value, while a misspelt name is an error instead of being ignored.
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto f = std::find_if(fields_.begin(), fields_.end(),
                                  [&](const auto& e) { return e.name == it.key(); });
            FieldContext sub = ctx.at(it.key());
            if (f == fields_.end()) {
                sub.fail("unknown field \"" + printable(it.key()) + "\"");
            }
            f->read(out, it.value(), sub);
        }
    }

  private:
    struct Entry {
        std::string name;
        std::function<void(R&, const nlohmann::json&, FieldContext&)> read;
    };
    std::vector<Entry> fields_;
};

// A struct becomes readable as a record, alone or inside a vector, just by having a describeFields
// that accepts a RecordFields of its own type.
template <class R>
concept DescribedRecord = requires(RecordFields<R>& f) {
    R::describeFields(f);
};

template <class R>
requires DescribedRecord<R>
struct FieldCodec<R> {
    static void read(const nlohmann::json& j, R& out, FieldContext& ctx) {
        // The field list is rebuilt for each record read, so an array of ten records calls
        // describeFields ten times; it should do nothing but register fields.
        RecordFields<R> fields;
        R::describeFields(fields);
        fields.read(j, out, ctx);
    }
};

}  // namespace engine
