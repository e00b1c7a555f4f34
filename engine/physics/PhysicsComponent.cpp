/*
 * Passes a component's life events to the physics world: enabling and disabling share one call,
 * destruction has its own.
 */
#include "engine/physics/PhysicsComponent.h"

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsComponent::onEnable() {
    engine().physics().componentChanged(*this);
}

void PhysicsComponent::onDisable() {
    engine().physics().componentChanged(*this);
}

void PhysicsComponent::onDestroy() {
    engine().physics().componentGone(*this);
}

}  // namespace engine
