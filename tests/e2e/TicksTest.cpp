// Every component of the game that overrides a per-frame hook ticks on it: the engine calls onUpdate,
// onLateUpdate and onFixedUpdate only on the components whose ticks() name that hook, so one that forgot
// would silently never run. Reads which hooks a class overrides through GCC's bound member function
// conversion (the address of the function a virtual call would reach).

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "game/GameComponents.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"

namespace {

using Hook = void (engine::Component::*)();
using Function = void (*)(engine::Component*);

Function reached(engine::Component& c, Hook hook) {
    return reinterpret_cast<Function>(c.*hook);
}

TEST(TicksTest, EveryComponentThatOverridesAPerFrameHookTicksOnIt) {
    engine::ComponentRegistry registry;
    game::registerAllComponents(registry);
    engine::Component base;
    const struct {
        const char* name;
        Hook hook;
        engine::Tick tick;
    } hooks[] = {{"onUpdate", &engine::Component::onUpdate, engine::Tick::Update},
                 {"onLateUpdate", &engine::Component::onLateUpdate, engine::Tick::LateUpdate},
                 {"onFixedUpdate", &engine::Component::onFixedUpdate, engine::Tick::FixedUpdate}};
    ASSERT_FALSE(registry.types().empty());
    for (const auto& type : registry.types()) {
        const auto component = type->create();
        for (const auto& h : hooks) {
            const bool overridden = reached(*component, h.hook) != reached(base, h.hook);
            EXPECT_EQ(overridden, engine::ticksOn(component->ticks(), h.tick)) << type->name << " " << h.name;
        }
    }
}

}  // namespace
#endif
