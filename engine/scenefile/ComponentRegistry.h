#pragma once

// Component registry: every component type that scene files may name declares its fields and its bindable
// operations here, so the scene loader can fill the fields, resolve references and bind buttons by name.
// A source file that registers fields includes engine/scenefile/FieldCodec.h too (the codecs, and JSON);
// one that only looks types or operations up needs no more than this header.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Operation.h"
#include "engine/scenefile/RecordFields.h"

namespace engine {

struct OperationInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const OperationArg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // A member of T or of a base class of T.
    template <class F, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& field(std::string name, F B::*member) {
        type_.fields.push_back(
            {std::move(name), [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                 FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
             }});
        return *this;
    }

    TypeBuilder& operation(std::string name, void (T::*fn)()) {
        return add(std::move(name), ArgKind::None,
                   [fn](Component& c, const OperationArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(bool)) {
        return add(std::move(name), ArgKind::Bool, [fn](Component& c, const OperationArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<bool>(a) ? std::get<bool>(a) : false);
        });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(float)) {
        return add(std::move(name), ArgKind::Float, [fn](Component& c, const OperationArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<float>(a) ? std::get<float>(a) : 0.0f);
        });
    }
    TypeBuilder& operation(std::string name, void (T::*fn)(SceneObject*)) {
        return add(std::move(name), ArgKind::Object, [fn](Component& c, const OperationArg& a) {
            (static_cast<T&>(c).*fn)(std::holds_alternative<SceneObject*>(a) ? std::get<SceneObject*>(a)
                                                                             : nullptr);
        });
    }
    // Integers and enumerations stored as integers.
    template <class I>
    requires(std::is_integral_v<I> || std::is_enum_v<I>) TypeBuilder& operation(std::string name,
                                                                                void (T::*fn)(I)) {
        return add(std::move(name), ArgKind::Int, [fn](Component& c, const OperationArg& a) {
            (static_cast<T&>(c).*fn)(static_cast<I>(std::holds_alternative<int>(a) ? std::get<int>(a) : 0));
        });
    }

  private:
    TypeBuilder& add(std::string name, ArgKind kind,
                     std::function<void(Component&, const OperationArg&)> call) {
        type_.operations.push_back({std::move(name), kind, std::move(call)});
        return *this;
    }
    ComponentType& type_;
};

class ComponentRegistry {
  public:
    ComponentRegistry();
    ~ComponentRegistry();

    // Registers T under `name`; T must be default-constructible. Returns the builder for its fields.
    template <class T>
    TypeBuilder<T> add(std::string name) {
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(T);
        type->create = [] { return std::make_unique<T>(); };
        types_.push_back(std::move(type));
        return TypeBuilder<T>(*types_.back());
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* typeOf(const Component& c) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

  private:
    std::vector<std::unique_ptr<ComponentType>> types_;
};

// Registers the engine's own components (audio, physics, render, UI, camera, light...).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
