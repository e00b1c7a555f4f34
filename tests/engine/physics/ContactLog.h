#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace testing_support {

// Records the contact callbacks its object hears, as "enter NAME", "exit NAME", "hit NAME/TAG".
class ContactLog : public engine::Component {
  public:
    std::vector<std::string> events;

    void onTriggerEnter(engine::SceneObject& other) override { events.push_back("enter " + other.name()); }
    void onTriggerExit(engine::SceneObject& other) override { events.push_back("exit " + other.name()); }
    void onCollisionEnter(engine::SceneObject& other) override {
        events.push_back("hit " + other.name() + "/" + other.tag());
    }
};

}  // namespace testing_support
