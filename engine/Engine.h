#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The engine's services are declared only: a file that uses one includes its header (engine/Log.h,
// engine/prefs/Preferences.h, ...), so a change to one service rebuilds only its users.
namespace engine {

class AudioSystem;
class ComponentRegistry;
class Effects;
class FileShelf;
class FrameRenderer;
class Input;
class Log;
class PhysicsWorld;
class Platform;
class Preferences;
class Scene;
class SceneObject;
class Scheduler;
class UiSystem;
struct RenderSettings;
struct Time;

// Builds the content of a scene of the build list into `scene` (asleep). Throws SceneError on bad data.
using SceneBuilder = std::function<void(Scene& scene)>;

struct BuildListEntry {
    std::string name;
    SceneBuilder build;
};

// The engine: owns the services, the scenes and the frame loop. One per process (tests make their own).
class Engine {
  public:
    // `prefs` may be null: an in-memory store is used; so does the engine made without one.
    Engine();
    explicit Engine(std::unique_ptr<Preferences> prefs, Log* log = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Services.
    Time& time() { return *time_; }
    const Time& time() const { return *time_; }
    Scheduler& scheduler() { return *scheduler_; }
    Preferences& prefs() { return *prefs_; }
    // Small files kept beside the preferences (in memory unless the driver sets a folder).
    FileShelf& shelf() { return *shelf_; }
    void setShelf(std::unique_ptr<FileShelf> shelf);
    Log& log() { return *log_; }
    Platform& platform() { return *platform_; }
    Input& input() { return *input_; }
    AudioSystem& audio() { return *audio_; }
    UiSystem& ui() { return *ui_; }
    RenderSettings& renderSettings() { return *renderSettings_; }
    // Particles and skid marks (drawn by a window backend; cleared with each scene).
    Effects& effects() { return *effects_; }
    ComponentRegistry& registry() { return *registry_; }
    PhysicsWorld& physics() { return *physics_; }
    void setPhysics(std::unique_ptr<PhysicsWorld> physics);
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

    // Scenes.
    void setBuildList(std::vector<BuildListEntry> entries) { buildList_ = std::move(entries); }
    int buildListSize() const { return static_cast<int>(buildList_.size()); }
    // Requests a load; it happens at the end of the current frame.
    void loadScene(int buildIndex);
    void reloadActiveScene();
    int activeSceneIndex() const;
    // Loads now (start-up and tests). Throws SceneError on bad data, leaving no scene loaded.
    void loadSceneNow(int buildIndex);
    // Replaces the active scene with one built by `build` (tests build scenes in code).
    Scene& loadSceneNow(const std::string& name, const SceneBuilder& build, int buildIndex = -1);
    Scene& activeScene();
    bool hasActiveScene() const { return activeScene_ != nullptr; }
    Scene& persistentScene() { return *persistentScene_; }
    void keepAcrossLoads(SceneObject& root);

    // Lookups over the active scene and the objects kept across loads.
    SceneObject* findWithTag(std::string_view tag) const;
    SceneObject* find(std::string_view path) const;

    // One frame of `unscaledDeltaSeconds` wall-clock time (see the phases in the source).
    void runFrame(float unscaledDeltaSeconds);
    // Runs frames of 1/60 s until `seconds` of wall-clock time have passed.
    void runFor(float seconds, float frameSeconds = 1.0f / 60.0f);

    // Contact reports from the physics world (or tests): both objects' components hear about the other.
    void reportTriggerEnter(SceneObject& a, SceneObject& b);
    void reportTriggerExit(SceneObject& a, SceneObject& b);
    void reportCollisionEnter(SceneObject& a, SceneObject& b);

    // Whether the platform covers the game (a full-screen ad, as on a phone): asked at the start of every
    // frame. While it does, the frame's game time is 0 and every sound holds its place; the time scale is
    // left as the game set it, so the game goes on exactly as it was once nothing covers it.
    void setCoveredWhile(std::function<bool()> covered) { coveredWhile_ = std::move(covered); }
    bool covered() const { return covered_; }

    // Called by the frame loop after drawing (window backends hook their own end-of-frame work here).
    void addEndOfFrameHook(std::function<void()> hook) { endOfFrameHooks_.push_back(std::move(hook)); }

  private:
    void runStartPasses();
    void runFixedSteps();
    void finishFrame();
    void unloadActiveScene();

    std::unique_ptr<Log> ownedLog_;
    Log* log_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<FileShelf> shelf_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<RenderSettings> renderSettings_;
    std::unique_ptr<Effects> effects_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<PhysicsWorld> physics_;
    FrameRenderer* renderer_ = nullptr;

    std::vector<BuildListEntry> buildList_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::optional<int> pendingLoad_;
    double fixedAccumulator_ = 0.0;
    std::vector<std::function<void()>> endOfFrameHooks_;
    std::function<bool()> coveredWhile_;
    bool covered_ = false;
};

}  // namespace engine
