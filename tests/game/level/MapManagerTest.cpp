#include "game/level/MapManager.h"

#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "support/EngineFixture.h"
#include "vehicle/MiniMap.h"

namespace game::testing {
namespace {

class MinimapTarget : public testing_support::EngineFixture {};

TEST_F(MinimapTarget, FollowsTheObjectTheSignalNames) {
    vehicle::MiniMap* map = nullptr;
    engine::SceneObject* car = nullptr;
    load([&](engine::Scene& s) {
        map = &s.createObject("MiniMap").addComponent<vehicle::MiniMap>();
        s.createObject("MapManager").addComponent<MapManager>().miniMap = map;
        car = &s.createObject("Car");
    });

    EventManager::MiniMapTargetEvent.Raise(car);

    EXPECT_EQ(map->target, car);
}

// The minimap draws its marker for the player at its centre: centred on anything but the car (the chase
// camera, which the scene names), the map showed the marker and the car apart, the player twice.
TEST_F(MinimapTarget, FollowsTheVehicleAnnouncedForDriving) {
    vehicle::MiniMap* map = nullptr;
    engine::SceneObject* car = nullptr;
    load([&](engine::Scene& s) {
        engine::SceneObject& camera = s.createObject("ChaseCamera");
        map = &s.createObject("MiniMap").addComponent<vehicle::MiniMap>();
        map->target = &camera;
        s.createObject("MapManager").addComponent<MapManager>().miniMap = map;
        car = &s.createObject("Car");
    });

    EventManager::SwitchVehicleControlsEvent.Raise(car);

    EXPECT_EQ(map->target, car);
}

}  // namespace
}  // namespace game::testing
