#pragma once

// A parking course in the shape of a level: a route of checkpoints, then a bay between two parked cars
// with its entry volume, ten parking volumes and a direction marker; walls and out-of-bounds volumes
// around. A referee on the car keeps the level's counting rules (next checkpoint 0.3 s after one is taken,
// the bay opening after the last, ten parking entries without an exit and 2 s standing, no counting while
// facing a marker the wrong way), so that the autopilot is tested against the real contact reports.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "support/CourseBuilder.h"
#include "vehicle/VehicleTuning.h"

namespace testing_support {

class ParkingReferee : public engine::Component {
  public:
    engine::SceneObject* checkpoints = nullptr;
    engine::SceneObject* bay = nullptr;

    int counter = 0;
    bool bayOpen = false;
    bool wrongWay = false;
    bool everWrongWay = false;
    bool won = false;
    int hurdleHits = 0;
    int checkpointsTaken = 0;
    std::vector<std::string> taken;  // names of the checkpoints taken, in order
    int bayEntriesIgnored = 0;       // visits to the bay that count nothing (a level that did not see them)

    void onStart() override { markNext(); }

    void onTriggerEnter(engine::SceneObject& v) override {
        if (v.compareTag("parkingenter") && bayEntriesIgnored > 0) {
            --bayEntriesIgnored;
            deaf_ = true;
        }
        if (bayOpen && !wrongWay && !deaf_) {
            if (v.compareTag("parking")) {
                ++counter;
            }
            if (counter >= 10) {
                invoke([this] { won = true; }, 2.0f);
            }
        }
        if (v.compareTag("currentcheckpoint")) {
            v.destroy();
            ++checkpointsTaken;
            taken.push_back(v.name());
            invoke([this] { markNext(); }, 0.3f);
        }
        if (v.compareTag("directions") && glm::dot(object().forward(), v.forward()) < 0.0f) {
            wrongWay = everWrongWay = true;
        }
    }
    void onTriggerExit(engine::SceneObject& v) override {
        if (v.compareTag("parkingenter")) {
            deaf_ = false;
        }
        if (bayOpen && !wrongWay) {
            if (v.compareTag("parking")) {
                cancelInvoke();
                --counter;
            }
            if (v.compareTag("parkingenter")) {
                counter = 0;
            }
        }
        if (v.compareTag("directions")) {
            wrongWay = false;
        }
    }
    void onCollisionEnter(engine::SceneObject& o) override { hurdleHits += o.compareTag("hurdle") ? 1 : 0; }

  private:
    bool deaf_ = false;

    void markNext() {
        for (std::size_t i = 0; checkpoints && i < checkpoints->childCount(); ++i) {
            if (!checkpoints->child(i)->isDestroyed()) {
                checkpoints->child(i)->setTag("currentcheckpoint");
                return;
            }
        }
        bayOpen = true;
        bay->setActive(true);
    }
};

// Where the car may start, facing its heading (degrees).
struct CourseStart {
    glm::vec3 position;
    float yawDegrees;
};

struct ParkingCourseLayout {
    glm::vec3 bayCentre{0.0f, 0.0f, 30.0f};
    float bayYawDegrees = 90.0f;  // the car's facing when parked
    bool reverseIn = false;       // the marker asks to enter backwards
    std::vector<glm::vec3> checkpoints{{0.0f, 0.0f, 12.0f}, {-8.0f, 0.0f, 24.0f}};
    float halfSize = 40.0f;  // walls and out-of-bounds volumes this far from the origin
};

// Builds the course; returns the car. The bay is sized for `preset`.
engine::SceneObject& buildParkingCourse(engine::Scene& s, const ParkingCourseLayout& layout,
                                        const CourseStart& start, const std::string& preset = "hatchback");

}  // namespace testing_support
