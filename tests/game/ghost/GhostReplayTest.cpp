// A run recorded by GhostRecorder is replayed by GhostCar after a restart (a new engine on the same ghost
// folder): the see-through car follows the recorded path step by step.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/prefs/FileIo.h"
#include "engine/prefs/FileShelf.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/TemporaryFolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EventManager.h"
#include "game/core/PlayerAidEvents.h"
#include "game/core/PreferenceKeys.h"
#include "game/ghost/GhostCar.h"
#include "game/ghost/GhostRecorder.h"
#include "game/menu/Menu_UI_Controllers.h"

namespace game {
namespace {

// Drives its car round a circle of 10 m, one step of the path per physics step, and notes each pose.
class CircleDriver : public engine::Component {
  public:
    engine::SceneObject* car = nullptr;
    bool driving = true;
    std::vector<GhostPose> path;

    // Ticks with the physics and not with the frame, so that the path gains one pose per physics
    // step.
    engine::Tick ticks() const override { return engine::Tick::FixedUpdate; }
    void onFixedUpdate() override {
        if (!driving) {
            return;
        }
        // Each step adds 1/60 radian, which is about 0.17 m along the circle of 10 m.
        const float a = static_cast<float>(path.size()) / 60.0f;
        car->setPosition({10.0f * std::cos(a), 0.5f, 10.0f * std::sin(a)});
        // A positive turn about the y axis takes x towards negative z, while the path runs from x
        // towards positive z. The minus sign makes the car turn along with the circle.
        car->setRotation(glm::angleAxis(-a, glm::vec3(0.0f, 1.0f, 0.0f)));
        // Noted after the move and through the recorder's own conversion, so the path can be
        // compared directly with what the ghost shows.
        path.push_back(GhostRecorder::PoseOf(*car));
    }
};

// A test calls launch, play, frames and win in that order for a recorded run, then launch and play
// again to see the ghost. Only the folder, the file access and the log outlast a launch; the scene
// and its components belong to one engine.
class GhostReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The mode is static, so it is set for each test instead of relying on what an earlier one
        // left.
        Menu_UI_Controllers::modeSelectionState = eModeState::Beginner;
        log.setEchoToStderr(false);
        // The lines are kept because one test looks for the ghost's message in them.
        log.setKeepLines(true);
    }

    // A launch of the game: a new engine whose ghosts live in the test's folder.
    void launch() {
        // Writes out pending preferences before the old engine is replaced. From here until the
        // next play(), driver and ghostCar still point into the old scene and must not be used.
        if (engine) {
            engine->prefs().flush();
        }
        engine = std::make_unique<engine::Engine>(nullptr, &log);
        engine->setShelf(std::make_unique<engine::FolderShelf>(folder.path() + "/ghosts", io));
        // The same level that win() reports, so that saving and loading mean the same ghost.
        engine->prefs().setInt(keys::levelno, 1);
    }

    // A garage of two vehicles; the player drives the second one (round the circle when `driving`).
    void play(bool driving) {
        engine->loadSceneNow(
            "level",
            [&](engine::Scene& s) {
                engine::Material paint;
                paint.name = "paint";
                paint.color = {0.8f, 0.1f, 0.1f, 1.0f};
                const engine::Material* material = &s.addMaterial(paint);
                engine::SceneObject& garage = s.createObject("Vehicles");
                for (const char* name : {"Hatchback", "Van"}) {
                    engine::SceneObject& car = garage.addChild(name);
                    // Both vehicles start inactive, and only the player's is switched on after the
                    // load.
                    car.setActive(false);
                    auto& body = car.addComponent<engine::MeshRenderer>();
                    // The mesh is named after the vehicle, so a test can tell from the ghost's
                    // mesh which one was copied.
                    body.mesh = std::string("carbody_") + name;
                    body.material = material;
                    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
                        car.addChild(wheel).addComponent<engine::MeshRenderer>().mesh = "wheel";
                    }
                }
                engine::SceneObject& player = *garage.child(1);
                driver = &s.createObject("Driver").addComponent<CircleDriver>();
                driver->car = &player;
                driver->driving = driving;
                engine::SceneObject& ghost = s.createObject("Ghost");
                ghost.addComponent<GhostRecorder>();
                ghostCar = &ghost.addComponent<GhostCar>();
                // The ghost needs the whole garage, as the vehicle of the kept run is chosen from
                // it.
                ghostCar->Vehicles = &garage;
            },
            2);
        engine::SceneObject& player = *engine->find("Vehicles")->child(1);
        // Activated before it is announced, so that listeners receive a vehicle that is already
        // switched on.
        player.setActive(true);
        EventManager::SwitchVehicleControlsEvent.Raise(&player);
    }

    // Ends the run. With newBest false the ghost that was kept before stays in place.
    void win(bool newBest) {
        LevelResult result;
        result.level = 1;
        result.newBestTime = newBest;
        PlayerAidEvents::LevelResultEvent.Raise(result);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The tests rely on a frame of 1/60 s making exactly one physics step: 150 frames must
            // give 150 poses.
            engine->runFrame(1.0f / 60.0f);
        }
    }

    curbside_test::TemporaryFolder folder;
    engine::FileIo io;
    engine::Log log;
    std::unique_ptr<engine::Engine> engine;
    CircleDriver* driver = nullptr;
    GhostCar* ghostCar = nullptr;
};

TEST_F(GhostReplayTest, TheGhostDrivesTheRecordedPathAfterARestart) {
    launch();
    play(true);
    frames(150);
    // A copy, because the driver that owns the path goes away with its engine at the next launch.
    const std::vector<GhostPose> path = driver->path;
    ASSERT_EQ(path.size(), 150u);
    win(true);

    launch();
    play(false);
    // Sixty steps are kept as 10 poses, one every 6 steps, so the last sample of 150 steps is at
    // step 144. Stopping before it keeps each step between two samples.
    for (std::size_t step = 0; step < 144; ++step) {
        frames(1);
        ASSERT_NE(ghostCar->car(), nullptr) << "the kept run is found after the restart";
        const GhostPose shown = GhostRecorder::PoseOf(*ghostCar->car());
        // On a sampled step the pose must match almost exactly. Between samples the ghost moves
        // along a straight chord: 6 steps span 0.1 radian, and the chord leaves the circle by at
        // most 10 * (1 - cos 0.05), about 0.0125 m, which is under 0.02.
        const float tolerance = step % GhostRun::kSampleSteps == 0 ? 1e-4f : 0.02f;
        EXPECT_NEAR(shown.x, path[step].x, tolerance) << "step " << step;
        EXPECT_NEAR(shown.z, path[step].z, tolerance) << "step " << step;
        EXPECT_NEAR(shown.heading, path[step].heading, 0.01f) << "step " << step;
    }
}

TEST_F(GhostReplayTest, TheGhostIsASeeThroughCopyOfTheVehicleItsRunWasDrivenWith) {
    launch();
    play(true);
    frames(30);
    win(true);
    launch();
    play(false);
    frames(1);
    ASSERT_NE(ghostCar->car(), nullptr);
    const auto* body = ghostCar->car()->getComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // The Van is the second vehicle, so taking the first one by default would fail here.
    EXPECT_EQ(body->mesh, "carbody_Van");
    ASSERT_NE(body->material, nullptr);
    // The garage's paint has an alpha of 1, so the ghost must use a material of its own or a
    // changed colour.
    EXPECT_LT(body->material->color.a, 0.99f);
    EXPECT_EQ(ghostCar->car()->childCount(), 4u) << "its four wheels";
    EXPECT_EQ(ghostCar->car()->getComponentInChildren<engine::Component>(), body)
        << "no body or collider: nothing but meshes";
}

TEST_F(GhostReplayTest, ARunWithoutANewBestTimeLeavesTheKeptGhost) {
    launch();
    play(true);
    frames(60);
    win(true);
    launch();
    play(true);
    // Twelve steps would give only 2 poses, so the count in the log tells the two runs apart.
    frames(12);
    win(false);
    launch();
    play(false);
    frames(1);
    EXPECT_TRUE(log.contains("ghost : 10 poses of Van")) << "the first run, of 60 steps, is the one kept";
}

TEST_F(GhostReplayTest, TheGhostSettingHidesAndShowsTheGhost) {
    launch();
    play(true);
    frames(30);
    win(true);
    launch();
    // Stored before play(), so that the ghost finds the setting when it starts.
    engine->prefs().setInt(keys::ghost, 0);
    play(false);
    frames(1);
    // A hidden ghost is still built and merely inactive, which is why a toggle can show it at
    // once.
    ASSERT_NE(ghostCar->car(), nullptr);
    EXPECT_FALSE(ghostCar->car()->activeSelf());
    ghostCar->ToggleGhost();
    EXPECT_TRUE(ghostCar->car()->activeSelf());
    // The fallback of -1 is neither on nor off, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(engine->prefs().getInt(keys::ghost, -1), 1);
    ghostCar->ToggleGhost();
    EXPECT_FALSE(ghostCar->car()->activeSelf());
    EXPECT_EQ(engine->prefs().getInt(keys::ghost, -1), 0);
}

}  // namespace
}  // namespace game
