// The headless figures of scripts/bench.sh, one figure and side per run:
//
//   bench_figures startup        start to the first level frame (the app's session, the level entered)
//   bench_figures parse-scenes   anchor: parse the four scene files with the JSON library, nothing else
//   bench_figures level-build    build the level scene from its file (asleep, as the start-up check does)
//   bench_figures level-reload   load the level scene again, as replay and next level do, to its first frame
//   bench_figures parse-level    anchor: parse level.json with the JSON library
//   bench_figures drive LEVEL [--inert N] [--region frame|step|bare|load]
//                                the shipped level driven by the autopilot; steady frames are measured
//
// Each run prints "key=value" lines: wall seconds of the measured region, and for drive the frames and
// steps measured, the heap allocations inside the frames (every operator new, Bullet's memory among them)
// and the chase camera's rays per frame. Under callgrind (--instr-atstart=no) only the measured region is
// instrumented and collected, so the output file's total is the region's instruction count. `--region bare`
// replays the measured steps' wheel inputs on a bare Bullet world cloned from the level's (same shapes,
// poses, bodies and raycast vehicle, Bullet's default vehicle raycaster) and measures that.

#include <btBulletDynamicsCommon.h>
#include <valgrind/callgrind.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "allocation_counter/AllocationCounter.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/GameComponents.h"
#include "vehicle/VehicleController.h"

namespace {

using Clock = std::chrono::steady_clock;
using curbside_test::AllocationCounter;

// Paths are relative to the working directory. levelBuild() and parseLevel() pick the level by its
// place, index 2, so the order must stay.
const char* const kSceneFiles[] = {"data/scenes/startup.json", "data/scenes/menu.json",
                                   "data/scenes/level.json", "data/scenes/adtest.json"};

// The measured region: instrumented and collected under callgrind, timed always.
class Region {
  public:
    // The toggle flips collection whatever its present state, so begin() and end() must strictly
    // alternate: a second begin() in a row would switch collection off. The clock is read last
    // here and first in end(), which keeps the callgrind requests out of the timed span.
    void begin() {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
        start_ = Clock::now();
    }
    void end() {
        // Adds to the total, so one region can be paused and resumed and seconds() gives the sum
        // of its spans. Only collection stops here; instrumentation stays on.
        seconds_ += std::chrono::duration<double>(Clock::now() - start_).count();
        CALLGRIND_TOGGLE_COLLECT;
    }
    double seconds() const { return seconds_; }

  private:
    Clock::time_point start_;
    double seconds_ = 0.0;
};

// The process id in the name keeps runs that go on side by side from sharing preferences or a
// script.
std::string folder() {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("curbside-figures-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A player who has answered the consent dialog and unlocked every level.
void seedPreferences(const std::string& path) {
    // Starts from an empty file, so nothing saved earlier changes the figures; removing a file
    // that isn't there is no error.
    std::filesystem::remove(path);
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Preferences prefs(log, std::make_unique<engine::PreferencesFile>(path));
    prefs.setInt("GDPRPolicy", 1);
    prefs.setInt("rateuscount", -1);
    // Fifteen keys, LevelLock0 to LevelLock14.
    for (int i = 0; i < 15; ++i) {
        prefs.setInt("LevelLock" + std::to_string(i), 1);
    }
    // Written out now, because the session is given the same path afterwards.
    prefs.flush();
}

// Builds the menu taps up to Play for the given level, so level 4 gives "SelectLevel(4)". With
// drive set it also dismisses the objective and hands over to the autopilot; without it the script
// quits after the last wait, and the callers load scene 2 themselves.
std::string scriptTo(int level, bool drive) {
    return "wait 5.5\ntap Menu_UI_Controllers.TapToPlay\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.ModePanelButtonsCall(1)\nwait 0.5\n"
           "tap Menu_UI_Controllers.GaragePanelButtonsCall(3)\nwait 0.5\nclose-ad\n"
           "tap Menu_UI_Controllers.SelectLevel(" +
           std::to_string(level) + ")\ntap Menu_UI_Controllers.Play\nwait 1.5\n" +
           (drive ? "tap Generic_UI_Controllers.ObjectiveOk\nautopilot\n" : "") + "quit\n";
}

// Writes both files before it returns the options that point to them. The stream is a temporary,
// so the script is closed and complete by the end of its statement.
app::Options sessionOptions(int level, bool drive) {
    const std::string dir = folder();
    seedPreferences(dir + "/prefs");
    std::ofstream(dir + "/script.txt") << scriptTo(level, drive);
    app::Options options;
    options.headless = true;
    options.prefsPath = dir + "/prefs";
    options.scriptFile = dir + "/script.txt";
    return options;
}

// Six significant digits: 1234567 comes out as 1.23457e+06.
void print(const char* key, double value) {
    std::printf("%s=%.6g\n", key, value);
}

// --- start-up and scene builds ---------------------------------------------------------------------------

int startup() {
    Region region;
    // Prepared before the region begins, so seeding the preferences and writing the script aren't
    // counted.
    app::Options options = sessionOptions(1, false);
    region.begin();
    {
        engine::DesktopHost host;
        app::GameSession session(options, host);
        // A true result from prepare() ends the run with exit code 1 and no figures.
        if (session.prepare()) {
            return 1;
        }
        session.engine().loadSceneNow(2);
        session.engine().runFrame(1.0f / 60.0f);
        // Paused while the count is printed, then resumed, so that tearing down the session and
        // host at the closing brace still counts.
        region.end();
        print("scene_builds", session.sceneBuildCount());
        region.begin();
    }
    region.end();
    print("seconds", region.seconds());
    return 0;
}

int parseScenes() {
    Region region;
    region.begin();
    std::size_t members = 0;
    for (const char* file : kSceneFiles) {
        std::ifstream in(file);
        // The sizes are added up and decide the exit code, so each parse has a result that is
        // used. A file that can't be read or parsed makes parse() throw; nothing here catches it,
        // and the run ends without printing seconds.
        members += nlohmann::json::parse(in).size();
    }
    region.end();
    print("seconds", region.seconds());
    return members > 0 ? 0 : 1;
}

int levelBuild() {
    engine::Log log;
    log.setEchoToStderr(false);
    engine::Engine engine(nullptr, &log);
    // The loader below is given this registry, so it is filled first, and outside the region.
    game::registerAllComponents(engine.registry());
    Region region;
    region.begin();
    {
        engine::Scene scene(engine, "level", 2);
        engine::SceneLoader(engine.registry()).loadFile(kSceneFiles[2], scene);
        // The pause leaves out the printing; the region then resumes to take in the scene's
        // destruction at the brace.
        region.end();
        print("objects", static_cast<double>(scene.objectCount()));
        region.begin();
    }
    region.end();
    print("seconds", region.seconds());
    return 0;
}

// Loads the level twice in one session and measures only the second load and its first frame. The
// first pass pays the one-time costs, which startup() is there to measure.
int levelReload() {
    engine::DesktopHost host;
    app::GameSession session(sessionOptions(1, false), host);
    if (session.prepare()) {
        return 1;
    }
    engine::Engine& engine = session.engine();
    engine.loadSceneNow(2);
    engine.runFrame(1.0f / 60.0f);
    Region region;
    region.begin();
    engine.loadSceneNow(2);
    engine.runFrame(1.0f / 60.0f);
    region.end();
    print("objects", static_cast<double>(engine.activeScene().objectCount()));
    print("seconds", region.seconds());
    return 0;
}

int parseLevel() {
    Region region;
    region.begin();
    std::size_t members = 0;
    {
        std::ifstream in(kSceneFiles[2]);
        members = nlohmann::json::parse(in).size();
    }
    region.end();
    print("seconds", region.seconds());
    return members > 0 ? 0 : 1;
}

// --- driving ---------------------------------------------------------------------------------------------

enum class Measure { Frame, Step, Bare, Load };

// The Bullet world with the step region and a ray counter on it.
class ProbedPhysics : public engine::PhysicsWorld {
  public:
    // Loads are counted in every mode and don't wait for the measuring flag, since the level is
    // loaded long before the warm-up ends. With Measure::Load the times of all scenes loaded add
    // up in the region.
    void sceneLoaded(engine::Engine& e, engine::Scene& s) override {
        if (measure == Measure::Load) {
            region.begin();
            inner.sceneLoaded(e, s);
            region.end();
        } else {
            inner.sceneLoaded(e, s);
        }
        ++loads;
    }
    void sceneUnloading(engine::Engine& e) override { inner.sceneUnloading(e); }
    // Passes the step on, and times it only in Step mode once drive() has set measuring. The hook
    // runs after region.end(), so its own work never counts towards the step.
    void step(engine::Engine& e, float dt) override {
        if (measuring && measure == Measure::Step) {
            region.begin();
            inner.step(e, dt);
            region.end();
        } else {
            inner.step(e, dt);
        }
        if (measuring) {
            ++steps;
            if (onStep) {
                onStep();
            }
        }
    }
    // Counts the rays cast through this interface while measuring; the rays Bullet's vehicle casts
    // inside the world don't pass through here.
    std::optional<engine::RayHit> raycastStatic(const glm::vec3& from, const glm::vec3& to) const override {
        if (measuring) {
            ++rays;
        }
        return inner.raycastStatic(from, to);
    }
    void componentChanged(engine::Component& c) override { inner.componentChanged(c); }
    void componentGone(engine::Component& c) override { inner.componentGone(c); }

    // Public because drive() clones its dynamics world for the bare run.
    engine::BulletPhysicsWorld inner;
    Measure measure = Measure::Frame;
    bool measuring = false;
    // Holds the Step or Load time; in the Frame and Bare modes it stays at zero and drive() keeps
    // the time itself.
    Region region;
    long steps = 0;
    long loads = 0;
    // Mutable because raycastStatic() is const.
    mutable long rays = 0;
    // The closure drive() puts here refers to that function's locals, so it must not run once they
    // are gone.
    std::function<void()> onStep;
};

// Objects that do nothing each frame: a mesh each, spread over the level's ground.
void addInertObjects(engine::Scene& scene, int count) {
    auto& root = scene.createObject("InertObjects");
    for (int i = 0; i < count; ++i) {
        auto& o = scene.createObject("inert" + std::to_string(i), &root);
        // Rows of 128, two units apart and 50 below zero. For i = 130 the column is 2 and the row
        // 1, which gives x = -124 and z = -126.
        o.setLocalPosition({static_cast<float>(i % 128) * 2.0f - 128.0f, -50.0f,
                            static_cast<float>(i / 128) * 2.0f - 128.0f});
        o.addComponent<engine::MeshRenderer>().mesh = "cone";
    }
}

// The inputs the level's vehicle put on its wheels in one step.
struct WheelInputs {
    // Four slots each, indexed by wheel number, so a vehicle replayed from this must have no more
    // than four wheels.
    btScalar engineForce[4];
    btScalar brake[4];
    btScalar steering[4];
};

// A bare Bullet world holding copies of the level world's objects (shapes shared), with a raycast vehicle
// on the copy of the chassis built like the level's.
class BareWorld {
  public:
    BareWorld(btDiscreteDynamicsWorld& level, const btRaycastVehicle& car)
        : dispatcher_(&configuration_),
          world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          raycaster_(&world_) {
        // Set before any body is added: Bullet gives a dynamic body the world's gravity when it
        // joins.
        world_.setGravity(level.getGravity());
        const btCollisionObjectArray& objects = level.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            copy(*objects[i], level);
        }
        // Finds the chassis copy through the shared index of sources_ and copies_. The car must
        // belong to the level world passed in, or the pointer stays null. The downcast holds
        // because copy() turns every rigid body into a rigid body.
        const btRigidBody& chassis = *car.getRigidBody();
        btRigidBody* copyOfChassis = nullptr;
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            if (sources_[i] == &chassis) {
                copyOfChassis = static_cast<btRigidBody*>(copies_[i].get());
            }
        }
        btRaycastVehicle::btVehicleTuning tuning;
        vehicle_ = std::make_unique<btRaycastVehicle>(tuning, copyOfChassis, &raycaster_);
        vehicle_->setCoordinateSystem(car.getRightAxis(), car.getUpAxis(), car.getForwardAxis());
        for (int w = 0; w < car.getNumWheels(); ++w) {
            const btWheelInfo& from = car.getWheelInfo(w);
            // addWheel() takes its values from the tuning, so it is refilled for each wheel.
            // Bullet's names differ on the two sides: compression and relaxation damping on the
            // wheel are suspension compression and damping in the tuning.
            tuning.m_suspensionStiffness = from.m_suspensionStiffness;
            tuning.m_suspensionCompression = from.m_wheelsDampingCompression;
            tuning.m_suspensionDamping = from.m_wheelsDampingRelaxation;
            tuning.m_maxSuspensionTravelCm = from.m_maxSuspensionTravelCm;
            tuning.m_frictionSlip = from.m_frictionSlip;
            tuning.m_maxSuspensionForce = from.m_maxSuspensionForce;
            btWheelInfo& wheel = vehicle_->addWheel(from.m_chassisConnectionPointCS, from.m_wheelDirectionCS,
                                                    from.m_wheelAxleCS, from.m_suspensionRestLength1,
                                                    from.m_wheelsRadius, tuning, from.m_bIsFrontWheel);
            // Roll influence has no place in the tuning, so it is set on the wheel that addWheel()
            // returns.
            wheel.m_rollInfluence = from.m_rollInfluence;
        }
        // As an action the vehicle is updated inside each stepSimulation(), so step() needs no
        // update call of its own.
        world_.addAction(vehicle_.get());
    }
    // The world holds plain pointers to the vehicle and objects, and would outlive them by member
    // order, so they are taken out first. For a rigid body removeCollisionObject() does the
    // rigid-body removal as well.
    ~BareWorld() {
        world_.removeAction(vehicle_.get());
        for (auto& o : copies_) {
            world_.removeCollisionObject(o.get());
        }
    }

    void step(const WheelInputs& in, float dt) {
        for (int w = 0; w < vehicle_->getNumWheels(); ++w) {
            vehicle_->applyEngineForce(in.engineForce[w], w);
            vehicle_->setBrake(in.brake[w], w);
            vehicle_->setSteeringValue(in.steering[w], w);
        }
        // Zero sub-steps makes Bullet advance by exactly dt in one step, instead of saving up time
        // for fixed steps. One level step thus matches one bare step.
        world_.stepSimulation(dt, 0, dt);
    }

  private:
    // The level's shapes may go with their objects (a checkpoint taken): the bare world owns copies.
    btCollisionShape* cloneShape(const btCollisionShape* shape) {
        std::unique_ptr<btCollisionShape> made;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const auto* box = static_cast<const btBoxShape*>(shape);
                auto copy = std::make_unique<btBoxShape>(box->getHalfExtentsWithoutMargin());
                copy->setMargin(box->getMargin());
                made = std::move(copy);
                break;
            }
            case STATIC_PLANE_PROXYTYPE: {
                const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
                made =
                    std::make_unique<btStaticPlaneShape>(plane->getPlaneNormal(), plane->getPlaneConstant());
                break;
            }
            case COMPOUND_SHAPE_PROXYTYPE: {
                const auto* compound = static_cast<const btCompoundShape*>(shape);
                auto copy = std::make_unique<btCompoundShape>();
                // A compound doesn't own its children, so each child's clone is kept in shapes_
                // too: a compound of two boxes adds three entries.
                for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                    copy->addChildShape(compound->getChildTransform(i),
                                        cloneShape(compound->getChildShape(i)));
                }
                made = std::move(copy);
                break;
            }
            default:
                return const_cast<btCollisionShape*>(shape);  // kept by the level for as long as it lives
        }
        made->setLocalScaling(shape->getLocalScaling());
        shapes_.push_back(std::move(made));
        // The pointer stays good when the vector grows, since only the owning pointers move.
        // Clones aren't looked up again, so a shape used by two objects is cloned twice.
        return shapes_.back().get();
    }

    void copy(const btCollisionObject& from, btDiscreteDynamicsWorld& level) {
        // An object in a world has a proxy, and its filter group and mask go to the copy so that
        // the same pairs are let through or skipped.
        const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
        std::unique_ptr<btCollisionObject> made;
        if (const btRigidBody* body = btRigidBody::upcast(&from)) {
            // Bullet stores the inverse: 0.001 gives a mass of 1000, while 0 marks a body that
            // forces don't move and stays 0, with no inertia worked out.
            const btScalar mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (mass > 0) {
                body->getCollisionShape()->calculateLocalInertia(mass, inertia);
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr,
                                                          cloneShape(body->getCollisionShape()), inertia);
            info.m_friction = body->getFriction();
            info.m_restitution = body->getRestitution();
            info.m_linearDamping = body->getLinearDamping();
            info.m_angularDamping = body->getAngularDamping();
            info.m_startWorldTransform = body->getWorldTransform();
            auto copyBody = std::make_unique<btRigidBody>(info);
            // The flags must be in place before the body is added, because the world then sorts
            // static from moving bodies by them.
            copyBody->setCollisionFlags(body->getCollisionFlags());
            copyBody->setLinearVelocity(body->getLinearVelocity());
            copyBody->setAngularVelocity(body->getAngularVelocity());
            copyBody->setActivationState(body->getActivationState());
            copyBody->setDamping(body->getLinearDamping(), body->getAngularDamping());
            copyBody->setGravity(body->getGravity());
            world_.addRigidBody(copyBody.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
            made = std::move(copyBody);
        } else {
            // Anything that isn't a rigid body becomes a plain collision object, whatever its own
            // class.
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(cloneShape(from.getCollisionShape()));
            object->setWorldTransform(from.getWorldTransform());
            object->setCollisionFlags(from.getCollisionFlags());
            object->setFriction(from.getFriction());
            world_.addCollisionObject(object.get(), proxy->m_collisionFilterGroup,
                                      proxy->m_collisionFilterMask);
            made = std::move(object);
        }
        (void)level;
        // Both lists grow together, so one index names an original and its copy; the constructor
        // relies on this.
        sources_.push_back(&from);
        copies_.push_back(std::move(made));
    }

    // The order of these members matters. The world is built on the four above it and the
    // raycaster on the world, and destruction runs backwards: vehicle, then objects, then their
    // shapes, then the world.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btDefaultVehicleRaycaster raycaster_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<const btCollisionObject*> sources_;
    std::vector<std::unique_ptr<btCollisionObject>> copies_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

int drive(int level, int inert, Measure measure) {
    // At 1/60 s a frame, two seconds of warm-up and five seconds measured.
    constexpr int kWarmUpFrames = 120, kMeasuredFrames = 300;
    engine::DesktopHost host;
    app::GameSession session(sessionOptions(level, true), host);
    if (session.prepare()) {
        return 1;
    }
    auto probed = std::make_unique<ProbedPhysics>();
    // The engine takes ownership below, so this reference is how drive() still reaches the
    // counters.
    ProbedPhysics& physics = *probed;
    physics.measure = measure;
    session.engine().setPhysics(std::move(probed));
    engine::Engine& engine = session.engine();
    app::ScriptRunner& script = *session.script();

    Region frames;
    int levelFrames = 0, measured = 0, allocatingFrames = 0;
    std::unique_ptr<BareWorld> bare;
    Region bareRegion;
    const btRaycastVehicle* car = nullptr;
    engine.loadSceneNow(0);
    while (measured < kMeasuredFrames) {
        // Runs before the counters and regions open. If the script stops before 300 frames are
        // measured, the run fails and prints no figures.
        if (script.beforeFrame(engine, 1.0f / 60.0f) != app::ScriptRunner::Status::Running) {
            std::fprintf(stderr, "bench_figures: the level ended before the measured frames did\n");
            return 1;
        }
        // Frames with time stopped don't count towards the warm-up. Once measuring has begun every
        // frame counts, stopped or not.
        const bool inLevel = engine.activeSceneIndex() == 2 && engine.time().timeScale > 0.0f;
        // True for one frame only, because levelFrames rises at the end of it; the added objects
        // then get the whole warm-up to settle.
        if (inLevel && levelFrames == 0 && inert > 0) {
            addInertObjects(engine.activeScene(), inert);
        }
        if (inLevel && levelFrames == kWarmUpFrames) {
            auto* player = engine.findWithTag("Player");
            // The pointer is read after every measured step, so this vehicle has to last until
            // measuring ends.
            car = player ? player->getComponent<vehicle::VehicleController>()->raycastVehicle() : nullptr;
            if (!car) {
                std::fprintf(stderr, "bench_figures: no raycast vehicle in the level\n");
                return 1;
            }
            if (measure == Measure::Bare) {
                // Cloned after the warm-up, so the copy starts from the poses and speeds of a car
                // already under way.
                bare = std::make_unique<BareWorld>(*physics.inner.dynamicsWorld(), *car);
            }
            // Runs after each measured level step and reads the inputs left on the wheels. In Bare
            // mode it then repeats the step with them on the clone, within runFrame(), so the
            // clone's allocations fall into the frame's count too.
            physics.onStep = [&] {
                WheelInputs in{};
                for (int w = 0; w < car->getNumWheels() && w < 4; ++w) {
                    in.engineForce[w] = car->getWheelInfo(w).m_engineForce;
                    in.brake[w] = car->getWheelInfo(w).m_brake;
                    in.steering[w] = car->getWheelInfo(w).m_steering;
                }
                if (bare) {
                    bareRegion.begin();
                    bare->step(in, engine.time().fixedDeltaTime);
                    bareRegion.end();
                }
            };
            physics.measuring = true;
        }
        if (physics.measuring) {
            // The frame's own allocations: the script and the autopilot before it drive as a player would.
            const long before = AllocationCounter::count();
            AllocationCounter::start();
            if (measure == Measure::Frame) {
                frames.begin();
                engine.runFrame(1.0f / 60.0f);
                frames.end();
            } else {
                engine.runFrame(1.0f / 60.0f);
            }
            AllocationCounter::stop();
            // Counts frames with at least one allocation, however many: a frame with 50 adds 1
            // here.
            allocatingFrames += AllocationCounter::count() > before ? 1 : 0;
            ++measured;
        } else {
            engine.runFrame(1.0f / 60.0f);
        }
        levelFrames += inLevel ? 1 : 0;
    }
    const long allocationsSeen = AllocationCounter::count();
    // Switched off before the locals the hook refers to are destroyed.
    physics.measuring = false;
    // Step and Load times come from the probe; the Bare time replaces this value below.
    double seconds = measure == Measure::Frame ? frames.seconds() : physics.region.seconds();
    print("scene_loads", static_cast<double>(physics.loads));
    if (bare) {
        seconds = bareRegion.seconds();
    }
    print("frames", measured);
    print("steps", static_cast<double>(physics.steps));
    print("seconds", seconds);
    // With 300 frames, 600 allocations print as 2.
    print("allocations_per_frame", static_cast<double>(allocationsSeen) / measured);
    print("frames_that_allocate", allocatingFrames);
    print("rays_per_frame", static_cast<double>(physics.rays) / measured);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no argument the name is empty, matches no figure and falls through to the usage text
    // and exit code 2.
    const std::string figure = argc > 1 ? argv[1] : "";
    if (figure == "startup") {
        return startup();
    }
    if (figure == "parse-scenes") {
        return parseScenes();
    }
    if (figure == "level-build") {
        return levelBuild();
    }
    if (figure == "parse-level") {
        return parseLevel();
    }
    if (figure == "level-reload") {
        return levelReload();
    }
    if (figure == "drive" && argc > 2) {
        int inert = 0;
        Measure measure = Measure::Frame;
        // Takes flags in pairs: in "drive 4 --inert 500 --region step" i is 3, then 5. A last flag
        // without a value is ignored, and an unknown one is skipped with its value.
        for (int i = 3; i + 1 < argc; i += 2) {
            const std::string flag = argv[i], value = argv[i + 1];
            if (flag == "--inert") {
                inert = std::atoi(value.c_str());
            } else if (flag == "--region") {
                // Any other word means Frame, without a message.
                measure = value == "step"   ? Measure::Step
                          : value == "bare" ? Measure::Bare
                          : value == "load" ? Measure::Load
                                            : Measure::Frame;
            }
        }
        // atoi() turns text that isn't a number into 0, and the level goes into the script
        // unchecked.
        return drive(std::atoi(argv[2]), inert, measure);
    }
    std::fprintf(stderr,
                 "usage: bench_figures startup|parse-scenes|level-build|level-reload|parse-level|"
                 "drive LEVEL [--inert N] [--region frame|step|bare|load]\n");
    return 2;
}
