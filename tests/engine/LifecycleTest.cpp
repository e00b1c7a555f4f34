/*
 * Builds small scenes, steps the engine frame by frame and compares the exact order of the calls
 * that components receive. The components write into a journal that the test reads. Loading a
 * scene already creates and enables its active components, while starts and updates come with the
 * next frame, so many tests run one frame and clear the journal before the step they are about.
 * Other tests cover contacts, scene changes, poses under a parent, and how much game time and how
 * many physics steps a run of frames gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineFixture;

// Records every lifecycle call it gets, with its own name.
class Recorder : public engine::Component {
  public:
    // Without a journal nothing is recorded, but the start hook still runs.
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string name = "")
        : journal_(journal), name_(std::move(name)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    engine::Tick ticks() const override { return engine::Tick::Update; }
    void onUpdate() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onTriggerEnter(engine::SceneObject& other) override { note("enter " + other.name()); }
    void onTriggerExit(engine::SceneObject& other) override { note("exit " + other.name()); }
    void onCollisionEnter(engine::SceneObject& other) override { note("hit " + other.name()); }

    // Can be set after addComponent has returned, because onStart waits for the next frame.
    std::function<void()> onStartHook;

  private:
    void note(const std::string& what) {
        if (journal_) {
            journal_->push_back(name_ + ":" + what);
        }
        // The hook runs after "start" has been written, so the calls it sets off stand behind that
        // entry in the journal.
        if (what == "start" && onStartHook) {
            onStartHook();
        }
    }
    std::vector<std::string>* journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
  protected:
    // The scene goes before the journal its components write to.
    void TearDown() override { engine.reset(); }
    // Members of a derived class are destroyed before those of its base, so without the reset
    // above the engine's components could still write here after the journal was gone.
    Journal j;
};

TEST_F(LifecycleTest, EveryComponentIsCreatedAndEnabledBeforeAnyStarts) {
    load([&](engine::Scene& s) {
        s.createObject("a").addComponent<Recorder>(&j, "a");
        s.createObject("b").addComponent<Recorder>(&j, "b");
    });
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "b:create", "b:enable"}));
    frames(1);
    EXPECT_EQ(j, (Journal{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update",
                          "b:update"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationAndStartsBeforeItsFirstUpdate) {
    engine::SceneObject* late = nullptr;
    load([&](engine::Scene& s) {
        auto& trigger = s.createObject("trigger");
        late = &s.createObject("late");
        // Switched off before the component is added, which holds back even its onCreate.
        late->setActive(false);
        // This component is added before the trigger's, although its object was made second. The
        // updates follow the order in which components were added: "late:update" comes before
        // "trigger:update", even though the trigger was created, enabled and started first.
        late->addComponent<Recorder>(&j, "late");
        trigger.addComponent<Recorder>(&j, "trigger").onStartHook = [&] { late->setActive(true); };
    });
    frames(1);
    EXPECT_EQ(j, (Journal{"trigger:create", "trigger:enable", "trigger:start", "late:create", "late:enable",
                          "late:start", "late:update", "trigger:update"}))
        << "updates follow creation order";
}

TEST_F(LifecycleTest, DeactivatingDisablesTheSubtreeAndReactivatingEnablesItAgainWithoutNewStart) {
    engine::SceneObject* parent = nullptr;
    load([&](engine::Scene& s) {
        parent = &s.createObject("p");
        parent->addChild("c").addComponent<Recorder>(&j, "c");
    });
    frames(1);
    j.clear();
    parent->setActive(false);
    // A frame spent inactive must add nothing between the disable and the enable.
    frames(1);
    parent->setActive(true);
    frames(1);
    EXPECT_EQ(j, (Journal{"c:disable", "c:enable", "c:update"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndNoContacts) {
    engine::SceneObject *a = nullptr, *b = nullptr;
    Recorder* rec = nullptr;
    load([&](engine::Scene& s) {
        a = &s.createObject("a");
        b = &s.createObject("b");
        rec = &a->addComponent<Recorder>(&j, "a");
    });
    frames(1);
    rec->setEnabled(false);
    // Cleared after the component was disabled, so that its own "a:disable" entry does not count
    // as a call.
    j.clear();
    frames(2);
    engine->reportTriggerEnter(*a, *b);
    EXPECT_TRUE(j.empty());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    engine::SceneObject* victim = nullptr;
    load([&](engine::Scene& s) {
        victim = &s.createObject("root").addChild("victim");
        victim->addComponent<Recorder>(&j, "v");
    });
    frames(1);
    // Taken before the destroy call, to show that such a reference holds until the frame ends and
    // then turns false by itself. The raw pointer cannot tell that the object has gone.
    engine::ObjectRef ref(victim);
    victim->destroy();
    EXPECT_NE(engine->activeScene().find("root/victim"), nullptr) << "still there within the frame";
    EXPECT_TRUE(ref);
    j.clear();
    frames(1);
    EXPECT_EQ(j, (Journal{"v:update", "v:disable", "v:destroy"}))
        << "a destroyed object still runs in its frame; the object goes at the frame's end";
    EXPECT_EQ(engine->activeScene().find("root/victim"), nullptr);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ContactsReachTheComponentsOfBothObjects) {
    engine::SceneObject *car = nullptr, *gate = nullptr;
    load([&](engine::Scene& s) {
        car = &s.createObject("car");
        car->addComponent<Recorder>(&j, "car");
        gate = &s.createObject("gate");
        gate->addComponent<Recorder>(&j, "gate");
    });
    // No frame has run yet, so neither component has started; contacts reach them all the same.
    j.clear();
    engine->reportTriggerEnter(*car, *gate);
    engine->reportTriggerExit(*car, *gate);
    engine->reportCollisionEnter(*car, *gate);
    // For each report the first object's components are told first, and each side is given the
    // other object.
    EXPECT_EQ(j, (Journal{"car:enter gate", "gate:enter car", "car:exit gate", "gate:exit car",
                          "car:hit gate", "gate:hit car"}));
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrameAndKeepsObjectsMarkedToSurvive) {
    engine->setBuildList({
        {"first",
         [&](engine::Scene& s) {
             s.createObject("keeper").addComponent<Recorder>(&j, "keeper");
             s.createObject("local").addComponent<Recorder>(&j, "first");
         }},
        {"second", [&](engine::Scene& s) { s.createObject("local").addComponent<Recorder>(&j, "second"); }},
    });
    // Loads at once, without waiting for a frame, so the keeper can be looked up on the next line.
    // The index is the place in the build list.
    engine->loadSceneNow(0);
    engine->find("keeper")->keepAcrossLoads();
    frames(1);
    j.clear();
    engine->loadScene(1);
    // The request alone changes nothing until the frame is over.
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    // The old scene still gets its update in this frame. Its objects are then disabled and
    // destroyed before the new scene's are created, and the keeper gets neither call.
    EXPECT_EQ(j, (Journal{"keeper:update", "first:update", "first:disable", "first:destroy", "second:create",
                          "second:enable"}));
    j.clear();
    frames(1);
    // The new component starts before any update of the frame, even that of the older keeper. The
    // keeper does not start a second time.
    EXPECT_EQ(j, (Journal{"second:start", "keeper:update", "second:update"}));
    EXPECT_NE(engine->find("keeper"), nullptr);
    engine->reloadActiveScene();
    frames(1);
    EXPECT_EQ(engine->activeSceneIndex(), 1);
}

TEST_F(LifecycleTest, WorldPoseFollowsTheParentChain) {
    engine::SceneObject *parent = nullptr, *child = nullptr;
    load([&](engine::Scene& s) {
        parent = &s.createObject("p");
        child = &parent->addChild("c");
    });
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalEulerAngles({0, 90, 0});
    child->setLocalPosition({0, 0, 2});
    const glm::vec3 p = child->position();
    // The parent's yaw turns the child's local (0, 0, 2) into (2, 0, 0), and the parent's own
    // position adds 10, which gives x = 12.
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_NEAR(child->forward().x, 1.0f, 1e-4f) << "yaw 90 turns forward (+Z) to +X";
    // Takes a world position and works back to the local one: to reach the origin from a parent at
    // x = 10 with yaw 90, the child's local z has to be -10.
    child->setPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(child->position().z, 0.0f, 1e-4f);
}

}  // namespace

// Overrides every per-frame hook and ticks on the ones it is given.
class Ticker : public engine::Component {
  public:
    Ticker(Journal& journal, engine::Tick ticks) : journal_(journal), ticks_(ticks) {}
    engine::Tick ticks() const override { return ticks_; }
    void onUpdate() override { journal_.push_back("update"); }
    void onLateUpdate() override { journal_.push_back("late"); }
    void onFixedUpdate() override { journal_.push_back("fixed"); }

  private:
    // Only a reference, so the journal has to outlive the component.
    Journal& journal_;
    engine::Tick ticks_;
};

TEST_F(LifecycleTest, OnlyTheHooksAComponentTicksOnAreCalled) {
    using engine::Tick;
    const struct {
        Tick ticks;
        Journal calls;
    } cases[] = {
        {Tick::None, {}},
        {Tick::Update | Tick::LateUpdate, {"update", "late"}},
        {Tick::FixedUpdate, {"fixed"}},
        {Tick::FixedUpdate | Tick::Update | Tick::LateUpdate, {"fixed", "update", "late"}},
    };
    for (const auto& c : cases) {
        Journal calls;
        load([&](engine::Scene& s) { s.createObject("ticker").addComponent<Ticker>(calls, c.ticks); });
        // The frame lasts exactly one fixed step, so one onFixedUpdate falls due, and it runs
        // ahead of the update.
        frames(1, engine->time().fixedDeltaTime);
        EXPECT_EQ(calls, c.calls);
        // Takes the ticker out of the engine before the journal it refers to goes out of scope at
        // the end of this round.
        engine->loadSceneNow("empty", [](engine::Scene&) {});
    }
}

namespace {

// A slow machine's frames of up to 100 ms lose no game time: each is stepped in full, physics included.
TEST_F(LifecycleTest, FramesOfUpToATenthOfASecondAdvanceGameTimeAndPhysicsInFull) {
    for (const float frame : {1.0f / 30.0f, 0.05f, 0.1f}) {
        Journal calls;
        load([&](engine::Scene& s) {
            s.createObject("ticker").addComponent<Ticker>(calls, engine::Tick::FixedUpdate);
        });
        // The engine is shared by the three rounds and its time runs on, so each round measures
        // from its own start.
        const double start = engine->time().time;
        frames(30, frame);
        EXPECT_NEAR(engine->time().time - start, 30.0 * frame, 1e-4) << frame;
        // Up to one step may differ, because the frames need not end on a step boundary. At 0.1 s
        // a frame, 30 frames have to give 3 s worth of steps.
        EXPECT_NEAR(static_cast<double>(calls.size()), 30.0 * frame / engine->time().fixedDeltaTime, 1.0)
            << frame;
        engine->loadSceneNow("empty", [](engine::Scene&) {});
    }
}

}  // namespace
