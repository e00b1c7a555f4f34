// The parking coach's words are enough to park: the shipped level scene, on the real physics, with a driver
// that reads nothing but the coach's readout (side, angle, the move into place, the count of covered
// volumes) and works the keys a player has, reaches 10/10 in the first level's bay and wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "e2e/ShippedScene.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenefile/SceneLoader.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/core/Enumerations.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/ParkingCoach.h"
#include "game/menu/Menu_UI_Controllers.h"
#include "vehicle/VehicleInputs.h"
#include "vehicle/VehiclePhysicsSettings.h"
#include "vehicle/VehicleTuning.h"

namespace {

// The coach's words, read back into numbers as a player reads them.
struct CoachWords {
    bool shown = false;
    int covered = 0;
    float side = 0.0f;   // metres right of the centre line
    float angle = 0.0f;  // degrees turned right
    float along = 0.0f;  // metres to move: forward positive
    std::string text;
};

float signedWord(const std::string& text, const char* positive, const char* negative, const char* zero) {
    if (text == zero) {
        return 0.0f;
    }
    float value = 0.0f;
    char word[16] = {};
    if (std::sscanf(text.c_str(), "%f m %15s", &value, word) == 2 ||
        std::sscanf(text.c_str(), "%f\u00b0 %15s", &value, word) == 2) {
        return std::string(word) == negative ? -value : value;
    }
    if (std::sscanf(text.c_str(), "%15s %f", word, &value) == 2) {
        return std::string(word) == negative ? -value : value;
    }
    ADD_FAILURE() << "the coach said \"" << text << "\"";
    (void)positive;
    return 0.0f;
}

class CoachDrivenParking : public ::testing::Test {
  protected:
    void SetUp() override {
        log_.setEchoToStderr(false);
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::Preferences>(log_), &log_);
        engine_->setPhysics(std::make_unique<engine::BulletPhysicsWorld>());
        vehicle::VehiclePhysicsSettings::reset();
        vehicle::VehicleInputs::reset();
        game::registerAllComponents(engine_->registry());
        engine::Preferences& prefs = engine_->prefs();
        prefs.setInt(game::keys::levelno, 1);
        prefs.setInt(game::keys::mode, 1);
        prefs.setInt(game::keys::vehicleno, 0);
        prefs.setInt("tutorialdone", 1);
        game::Menu_UI_Controllers::modeSelectionState = game::eModeState::Beginner;
        const std::string file = e2e::ShippedScene::dataDir() + "/scenes/level.json";
        engine_->loadSceneNow(
            "level", [&](engine::Scene& s) { engine::SceneLoader(engine_->registry()).loadFile(file, s); },
            2);
        engine_->runFrame(kStep);
        engine::SceneObject* ok = engine_->find("HUD/ObjectiveDialog/Card/OkButton");
        ASSERT_NE(ok, nullptr);
        engine_->ui().tap(*ok);
        engine_->runFrame(kStep);
    }
    void TearDown() override {
        vehicle::VehiclePhysicsSettings::reset();
        vehicle::VehicleInputs::reset();
    }

    std::string text(const char* path) const {
        const engine::SceneObject* o = engine_->find(std::string("HUD/Coach/") + path);
        const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    std::string gear() const {
        const engine::SceneObject* o = engine_->find("HUD/DriveReadout/Gear/Text");
        const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string();
    }
    CoachWords listen() const {
        CoachWords w;
        const engine::SceneObject* panel = engine_->find("HUD/Coach");
        w.shown = panel && panel->activeInHierarchy();
        if (!w.shown) {
            return w;
        }
        std::sscanf(text("Cover").c_str(), "IN BAY %d", &w.covered);
        w.side = signedWord(text("Offset"), "right", "left", "centred");
        w.angle = signedWord(text("Angle"), "right", "left", "straight");
        w.along = signedWord(text("Along"), "forward", "back", "in place");
        w.text = text("Cover") + " / " + text("Offset") + " / " + text("Angle") + " / " + text("Along");
        return w;
    }

    static constexpr float kStep = 1.0f / 60.0f;
    engine::Log log_;
    std::unique_ptr<engine::Engine> engine_;
};

// A careful player: short pedal taps towards the place the coach names, reverse selected by holding the
// brake until the gear shows "R", steering that swings the car's angle towards the centre line while it
// moves, and the hand brake once the coach says "in place".
void steerTowardsTheLine(const CoachWords& w, bool reversing, engine::DriveControls& keys) {
    const float swing = std::clamp(w.side * 20.0f, -6.0f, 6.0f);  // degrees of angle per metre off the line
    const float wanted = reversing ? swing : -swing;
    const bool turnRight = w.angle < wanted - 0.5f;
    const bool turnLeft = w.angle > wanted + 0.5f;
    keys.right = reversing ? turnLeft : turnRight;
    keys.left = reversing ? turnRight : turnLeft;
}

TEST_F(CoachDrivenParking, TheFirstLevelsBayReachesTenOfTenByTheCoachsWordsAlone) {
    engine::DriveControls& keys = engine_->input().drive();
    int frame = 0;
    int fullAt = -1;
    std::string last;
    for (; frame < 90 * 60 && engine_->prefs().getInt(game::keys::levelno) == 1; ++frame) {
        const CoachWords w = listen();
        const bool reversing = gear() == "R";
        const bool tap = frame % 40 < 8;
        keys = engine::DriveControls{};
        if (!w.shown) {
            keys.throttle = frame % 60 < 20;  // to the bay, straight ahead
        } else if (w.along > 0.0f) {
            keys.throttle = reversing || tap;  // in reverse the throttle brakes, then selects drive
            steerTowardsTheLine(w, false, keys);
        } else if (w.along < 0.0f) {
            keys.brake = !reversing || tap;  // held until "R" shows, then taps back
            steerTowardsTheLine(w, true, keys);
        } else {
            keys.handbrake = true;
        }
        if (w.covered == 10 && fullAt < 0) {
            fullAt = frame;
        }
        last = w.text;
        engine_->runFrame(kStep);
    }
    EXPECT_GE(fullAt, 0) << "never 10/10; the coach said last: " << last;
    EXPECT_EQ(engine_->prefs().getInt(game::keys::levelno), 2) << "no win; the coach said last: " << last;
    EXPECT_LT(frame, 30 * 60) << "the bay took long";
}

}  // namespace

namespace {

// Where the coach's words and the win agree: in every shipped bay, every garage vehicle that stands at the
// limits of "centred", "straight" and "in place" covers all ten parking volumes (their centres lie inside
// its body's footprint).
TEST(CoachAndWin, ACarCalledCentredStraightAndInPlaceCoversEveryParkingVolume) {
    e2e::ShippedScene level("level", 2);
    int bays = 0;
    for (const char* group : {"Day", "Night"}) {
        for (int n = 1; n <= 15; ++n) {
            char path[64];
            std::snprintf(path, sizeof path, "LevelManager/%s/Level%02d/Parking", group, n);
            const engine::SceneObject* bay = level.find(path);
            ASSERT_NE(bay, nullptr);
            std::vector<glm::vec2> volumes;  // in the bay's frame
            glm::vec2 low(1e9f), high(-1e9f);
            for (std::size_t i = 0; i < bay->childCount(); ++i) {
                const engine::SceneObject& v = *bay->child(i);
                if (v.compareTag("parking")) {
                    volumes.push_back({v.localPosition().x, v.localPosition().z});
                    low = glm::min(low, volumes.back());
                    high = glm::max(high, volumes.back());
                }
            }
            ASSERT_EQ(volumes.size(), 10u) << path;
            ++bays;
            const glm::vec2 target = 0.5f * (low + high);
            for (const vehicle::VehicleTuning& car : vehicle::VehicleTuning::presets()) {
                for (float side : {-1.0f, 1.0f}) {
                    for (float along : {-1.0f, 1.0f}) {
                        for (float turn : {-1.0f, 1.0f}) {
                            const glm::vec2 centre =
                                target + glm::vec2(side * game::ParkingCoach::kCentredMetres,
                                                   along * game::ParkingCoach::kInPlaceMetres);
                            const float yaw = glm::radians(turn * game::ParkingCoach::kStraightDegrees);
                            const glm::vec2 forward(std::sin(yaw), std::cos(yaw));
                            const glm::vec2 right(forward.y, -forward.x);
                            for (const glm::vec2& v : volumes) {
                                const glm::vec2 d = v - centre;
                                EXPECT_LT(std::abs(glm::dot(d, right)), 0.5f * car.width)
                                    << path << " " << car.preset;
                                EXPECT_LT(std::abs(glm::dot(d, forward)), 0.5f * car.length)
                                    << path << " " << car.preset;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(bays, 30);
}

}  // namespace
