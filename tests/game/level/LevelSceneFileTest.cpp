/*
 * Checks that a level scene read from a JSON file starts and plays as one built in code does.
 * SetUp registers the component types, stores the player's choices, loads the file and runs one
 * frame; the tests then look objects up by path. One test inspects the state after that frame, the
 * other drives the car by injected trigger contacts through to the win.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>

#include "SignalRecorder.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "game/controls/ControlsComponents.h"
#include "game/core/ChosenMode.h"
#include "game/core/Constants.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/LevelComponents.h"
#include "support/EngineFixture.h"
#include "vehicle/ChaseCamera.h"
#include "vehicle/VehicleComponents.h"
#include "vehicle/VehicleController.h"

namespace game::testing {
namespace {

// The fixture scene file is laid out as the level scene is, and is built by the real loader from the
// registered fields of every level and controls component.
class LevelSceneFile : public testing_support::EngineFixture {
  protected:
    // Registration has to precede the load, because the loader creates components through the
    // registry. The choices must be stored before the first frame, in which the start steps read
    // them: level 2, Advanced and vehicle 1 lead to Levels/Night/Level2 and Vehicles/Car1.
    void SetUp() override {
        vehicle::registerVehicleComponents(engine->registry());
        registerLevelComponents(engine->registry());
        registerControlsComponents(engine->registry());
        engine->prefs().setInt(keys::levelno, 2);
        engine->prefs().setInt(keys::vehicleno, 1);
        engine->prefs().setInt(keys::mode, 2);
        engine->prefs().setInt(keys::transmision, 2);
        ChosenMode::stored = eModeState::Advanced;
        const std::string file = std::string(CURBSIDE_SOURCE_DIR) + "/tests/game/level/fixtures/level.json";
        load([&](engine::Scene& s) { engine::SceneLoader(engine->registry()).loadFile(file, s); });
        frames(1);
    }
    // The path must exist in the file, as the result is dereferenced without a check.
    engine::SceneObject& find(const std::string& path) { return *engine->find(path); }
    engine::SceneObject& car() { return find("Vehicles/Car1"); }
    engine::SceneObject& layout() { return find("Levels/Night/Level2"); }
};

TEST_F(LevelSceneFile, StartsTheStoredLevelModeAndVehicle) {
    EXPECT_TRUE(layout().activeInHierarchy());
    EXPECT_FALSE(find("Levels/Night/Level1").activeInHierarchy());
    EXPECT_FALSE(find("Levels/Day/Level2").activeInHierarchy());
    EXPECT_FALSE(find("Vehicles/Car0").activeSelf());
    EXPECT_EQ(car().tag(), "Player");

    engine::SceneObject& marker = *layout().findChild("vehiclepos");
    // Compared per component with a tolerance, since the world position may carry float rounding
    // from the parent transforms.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(car().position(), glm::vec3(480.0f, 0.0f, 100.0f), 1e-4f)));
    EXPECT_EQ(Constants::lastCheckpoint.get(), &marker);
    EXPECT_EQ(find("HUD/Time").getComponent<engine::Text>()->text, "01 : 59");
    EXPECT_TRUE(car().getComponent<vehicle::VehicleController>()->semiAutomaticGear);
    EXPECT_EQ(find("ChaseRig").getComponent<vehicle::ChaseCamera>()->target, &car());
    EXPECT_EQ(engine->renderSettings().skybox, engine->activeScene().material("nightSky"));
    // The first checkpoint of the sequence is marked as the current one in two ways, by its tag
    // and by the material on its gate.
    EXPECT_EQ(layout().findPath("checkpoints/CP1")->tag(), "currentcheckpoint");
    EXPECT_EQ(layout().findPath("checkpoints/CP1/gate")->getComponent<engine::MeshRenderer>()->material,
              engine->activeScene().material("current"));
}

// The contacts follow the order of play: the sequence checkpoints first, which open the bay, then
// the entry volume and all ten spots.
TEST_F(LevelSceneFile, PlaysThroughTheCheckpointsIntoTheBayToTheWin) {
    SignalRecorder wins(EventManager::GameCompleteEvent);
    for (const char* checkpoint : {"checkpoints/CP1", "checkpoints/CP2"}) {
        engine->reportTriggerEnter(car(), *layout().findPath(checkpoint));
        // The same pause as in takeAllCheckpoints, giving a taken checkpoint time to be dealt with
        // before the next contact.
        seconds(0.35f);
    }
    engine->reportTriggerEnter(car(), *layout().findPath("Check2"));
    engine->reportTriggerEnter(car(), *layout().findPath("Parking/Entry"));
    for (int i = 1; i <= 10; ++i) {
        engine->reportTriggerEnter(car(), *layout().findPath("Parking/Spot" + std::to_string(i)));
    }
    // The win lands 2 s after the last spot is entered; the extra 0.05 s keeps frame rounding from
    // missing it.
    seconds(2.05f);

    EXPECT_EQ(wins.count(), 1u);
    // Entering Check2 has replaced the start marker as the last checkpoint, and the bay contacts
    // after it have left it in place.
    EXPECT_EQ(Constants::lastCheckpoint.get(), layout().findChild("Check2"));
    EXPECT_EQ(engine->prefs().getInt(keys::levelno), 3);
    EXPECT_EQ(engine->prefs().getInt("LevelLock2"), 1);
    EXPECT_EQ(engine->prefs().getInt(keys::cash), 2500);
}

}  // namespace
}  // namespace game::testing
