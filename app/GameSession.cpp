/*
 * Sets up and runs one play session, headless or in a window. prepare comes first and builds the
 * log, preferences, engine, outcome watcher, build list, ad platform and script in that order, as
 * later parts use earlier ones. A value returned from it is an exit status to stop with; an empty
 * optional means go on. runHeadless or runWindow then loads scene 0 and lets the script, if there
 * is one, act before each frame. The hooks from makeHooks join that script to the autopilot, the
 * outcomes and the ad screen.
 */
#include "app/GameSession.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <typeindex>

#ifdef CURBSIDE_HAVE_SDL
#include "engine/backends/sdl_gl/WindowApp.h"
#include "engine/backends/sdl_gl/WindowOptions.h"
#endif
#include "adsdk/AdPlatform.h"
#include "adsdk/AdScreen.h"
#include "adsdk/SandboxPlatform.h"
#include "app/DataDirectory.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/physics/BulletPhysicsWorld.h"
#include "engine/prefs/PreferencesFile.h"
#include "engine/prefs/PreferencesPath.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/SceneError.h"
#include "engine/scenefile/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/ads/AdsConfig.h"
#include "game/autopilot/Autopilot.h"
#include "game/core/EventManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/level/Timer.h"

namespace app {

// Notes level outcomes raised on the bus, so the autopilot command knows when to stop.
class OutcomeWatcher {
  public:
    // The events are static and hold a pointer to this object, so each subscription here needs its
    // match in the destructor.
    OutcomeWatcher() {
        game::EventManager::GameCompleteEvent.Subscribe(this, &OutcomeWatcher::Won);
        game::EventManager::GameFailEvent.Subscribe(this, &OutcomeWatcher::Failed);
        game::EventManager::GameTimeUpEvent.Subscribe(this, &OutcomeWatcher::TimeUp);
    }
    ~OutcomeWatcher() {
        game::EventManager::GameCompleteEvent.Unsubscribe(this, &OutcomeWatcher::Won);
        game::EventManager::GameFailEvent.Unsubscribe(this, &OutcomeWatcher::Failed);
        game::EventManager::GameTimeUpEvent.Unsubscribe(this, &OutcomeWatcher::TimeUp);
    }
    void Won() { note("win"); }
    void Failed() { note("fail"); }
    void TimeUp() { note("time-up"); }
    void note(const char* what) {
        // The first outcome wins: a "time-up" raised after a "fail" leaves "fail" in place until
        // the resetOutcome hook clears both fields.
        if (!raised) {
            outcome = what;
        }
        raised = true;
    }
    bool raised = false;
    std::string outcome;
};

namespace {

struct SceneFile {
    const char* name;
    const char* file;
};

// The build list: 0 start-up, 1 menu, 2 level, 3 ad test.
constexpr SceneFile kBuildList[] = {
    {"startup", "scenes/startup.json"},
    {"menu", "scenes/menu.json"},
    {"level", "scenes/level.json"},
    {"adtest", "scenes/adtest.json"},
};

// Headless frames advance by this fixed step and not by the clock, so a run does not depend on the
// machine's speed.
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Gives nullopt when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

GameSession::GameSession(const Options& options) : options_(options) {}

GameSession::~GameSession() {
    // The script's hooks reach the engine, autopilot and outcomes through this session, so it goes
    // first. The engine goes before the ad platform, which its overlay asks about. The log is left
    // to member destruction and so outlives the engine that was given a pointer to it.
    script_.reset();
    autopilot_.reset();
    engine_.reset();
    outcomes_.reset();
    ads_.reset();
}

std::string GameSession::defaultDataDir() {
    return DataDirectory::find(DataDirectory::runningExecutable());
}

std::string GameSession::scenePath(const char* file) const {
    return dataDir_ + "/" + file;
}

std::optional<int> GameSession::prepare() {
    log_ = std::make_unique<engine::Log>();
    if (options_.logFile && !log_->openFile(*options_.logFile)) {
        std::cerr << "curbside: cannot open log file " << *options_.logFile << "\n";
        return 2;
    }
    std::string prefsPath;
    // A path from the options comes before the per-user default. If the result is empty,
    // preferences live in memory and are gone after the run.
    if (options_.prefsPath) {
        prefsPath = *options_.prefsPath;
    } else if (auto path = engine::defaultPreferencesPath()) {
        prefsPath = *path;
    }
    std::unique_ptr<engine::Preferences> prefs;
    if (prefsPath.empty()) {
        log_->error("no per-user data folder (HOME unset): preferences are kept in memory only");
        prefs = std::make_unique<engine::Preferences>(*log_);
    } else {
        std::unique_ptr<engine::PreferencesBacking> backing =
            std::make_unique<engine::PreferencesFile>(prefsPath);
        // The wrapper, when set, takes over the file backing and returns the one the preferences
        // will use.
        if (wrapBacking_) {
            backing = wrapBacking_(std::move(backing));
        }
        prefs = std::make_unique<engine::Preferences>(*log_, std::move(backing));
    }
    engine_ = std::make_unique<engine::Engine>(std::move(prefs), log_.get());
    engine_->setPhysics(std::make_unique<engine::BulletPhysicsWorld>());
    // A full-screen ad card lies over every canvas: nothing below it can be tapped.
    engine_->ui().setOverlay([](glm::vec2) {
        // Looked up on each call, because the platform is installed later in prepare, and there
        // may be none.
        adsdk::AdPlatform* platform = adsdk::AdPlatform::current();
        return platform && platform->screen().current().has_value();
    });
    outcomes_ = std::make_unique<OutcomeWatcher>();
    game::registerAllComponents(engine_->registry());

    dataDir_ = options_.dataDir ? *options_.dataDir : defaultDataDir();
    std::vector<engine::BuildListEntry> buildList;
    engine::SceneLoader loader(engine_->registry());
    // Every scene is loaded once into a scratch scene, so a broken file stops the session here
    // with status 2 and not in the middle of play. The components must be registered before this.
    for (int i = 0; i < static_cast<int>(std::size(kBuildList)); ++i) {
        const std::string path = scenePath(kBuildList[i].file);
        try {
            engine::Scene scratch(*engine_, kBuildList[i].name, i);
            loader.loadFile(path, scratch);
        } catch (const engine::SceneError& e) {
            std::cerr << "curbside: " << e.what() << "\n";
            return 2;
        }
        // The path is captured by value, since the entry is called long after this loop. The file
        // is read again each time the scene is entered.
        buildList.push_back({kBuildList[i].name, [this, path](engine::Scene& scene) {
                                 engine::SceneLoader(engine_->registry()).loadFile(path, scene);
                             }});
    }
    engine_->setBuildList(std::move(buildList));
    if (auto failed = installAds()) {
        return failed;
    }
    return loadScript();
}

std::optional<int> GameSession::installAds() {
    // The shipped configuration is used unless --ads-config names another; without either the ad
    // manager runs its networks with the scene's settings only.
    std::string path = options_.adsConfig ? *options_.adsConfig : dataDir_ + "/ads-config.json";
    // Just the default file may be absent. A path named in the options goes on to load even if
    // nothing is there.
    if (!options_.adsConfig && !std::filesystem::exists(path)) {
        return std::nullopt;
    }
    try {
        ads_ = game::AdsConfig::load(path).createPlatform(engine_.get());
    } catch (const game::AdsConfigError& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        return 2;
    }
    // The platform is installed as a plain pointer; ads_ keeps the ownership.
    adsdk::AdPlatform::install(ads_.get());
    return std::nullopt;
}

std::optional<int> GameSession::loadScript() {
    // A headless session without a script of its own plays demo.script, as nobody is there to
    // steer it.
    std::string file = options_.scriptFile ? *options_.scriptFile : dataDir_ + "/demo.script";
    if (!options_.scriptFile && !options_.headless) {
        return std::nullopt;  // a window session without a script is played by hand
    }
    auto text = readWholeFile(file);
    if (!text) {
        std::cerr << "curbside: cannot read script " << file << "\n";
        return 2;
    }
    try {
        script_ = std::make_unique<ScriptRunner>(parseScript(*text, file), file, makeHooks());
    } catch (const ScriptError& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        return 2;
    }
    return std::nullopt;
}

// The hooks capture this session, so the script runner must not outlive it.
ScriptHooks GameSession::makeHooks() {
    ScriptHooks hooks;
    hooks.outcomeRaised = [this] { return outcomes_->raised; };
    hooks.resetOutcome = [this] {
        outcomes_->raised = false;
        outcomes_->outcome.clear();
        // The level and cash are noted at the start of a drive, so that reportOutcome can print
        // that level and work out what was earned.
        levelAtStart_ = engine_->prefs().getInt(game::keys::levelno, 0);
        cashAtStart_ = engine_->prefs().getInt(game::keys::cash, 0);
    };
    hooks.autopilotStep = [this](engine::Engine& e) {
        // The autopilot is made at the first step of a drive and kept until autopilotStop.
        if (!autopilot_) {
            autopilot_ = std::make_unique<game::autopilot::Autopilot>();
        }
        autopilot_->drive(e);
    };
    hooks.autopilotStop = [this](engine::Engine& e) {
        // The report comes first, while the outcome and the timer still show how the drive ended.
        // A drive stopped without an outcome prints nothing.
        if (outcomes_->raised) {
            reportOutcome();
        }
        if (autopilot_) {
            autopilot_->release(e);
            autopilot_.reset();  // the next level is planned afresh
        }
    };
    hooks.closeAd = [](engine::Engine&) {
        adsdk::AdPlatform* platform = adsdk::AdPlatform::current();
        // True when an ad was closed; false when there is no platform or no ad to close.
        return platform && platform->screen().closeCurrent();
    };
    return hooks;
}

int GameSession::runHeadless() {
    try {
        engine_->loadSceneNow(0);
        for (;;) {
            if (script_) {
                // The script runs before the frame, so what it does takes effect in that frame.
                // When it is done, no further frame is run.
                const auto status = script_->beforeFrame(*engine_, kFrameSeconds);
                if (status == ScriptRunner::Status::Failed) {
                    std::cerr << "curbside: " << script_->failure() << "\n";
                    return 3;
                }
                if (status == ScriptRunner::Status::Done) {
                    break;
                }
            }
            engine_->runFrame(kFrameSeconds);
            if (engine_->platform().quitRequested()) {
                break;
            }
        }
    } catch (const engine::SceneError& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        return 2;
    }
    // Reached when the script is done or the game asks to quit; it writes out the preferences.
    engine_->prefs().flush();
    return 0;
}

void GameSession::reportOutcome() const {
    // What the autopilot's drive came to, one line on stdout.
    const bool won = outcomes_->outcome == "win";
    const int cash = engine_->prefs().getInt(game::keys::cash, 0);
    // On a win 2500 is taken off before the rest counts as reward: from 1000 to 4100 cash the
    // reward is 4100 - 1000 - 2500 = 600. Without a win the line shows 0.
    const int reward = cash - cashAtStart_ - (won ? 2500 : 0);
    // The fraction is cut off, so 7.9 seconds print as 07.
    const int seconds = static_cast<int>(game::Timer::sec);
    char line[160];
    // snprintf cuts the text to the buffer, so a long line is shortened.
    std::snprintf(line, sizeof line, "level %d (%s): %s, %02d:%02d left, reward %d, cash %d", levelAtStart_,
                  engine_->prefs().getInt(game::keys::mode, 0) == 1 ? "day" : "night",
                  outcomes_->outcome.c_str(), game::Timer::min, seconds, won ? reward : 0, cash);
    std::cout << line << std::endl;
}

bool GameSession::windowAvailable() {
#ifdef CURBSIDE_HAVE_SDL
    return engine::sdl_gl::WindowApp::displayAvailable();
#else
    return false;
#endif
}

void GameSession::pauseForFocusLoss() {
    // Only a level in play pauses: a frozen game already shows a dialog.
    if (!engine_->hasActiveScene() || engine_->time().timeScale == 0.0f) {
        return;
    }
    // The pause screen is found by its registered name, which keeps this code free of its class.
    // If the type or the operation is not registered, nothing happens.
    const engine::ComponentType* type = engine_->registry().find("Generic_UI_Controllers");
    const engine::OperationInfo* pause = type ? type->operation("GamePause") : nullptr;
    if (!pause) {
        return;
    }
    engine_->activeScene().forEachComponent([&](engine::Component& c) {
        // The exact dynamic type must match, so a derived class is passed over. Clearing `pause`
        // after the first call stops the remaining components from being paused too, as the loop
        // has no early exit.
        if (pause && std::type_index(typeid(c)) == type->type && c.isActiveAndEnabled()) {
            pause->call(c, engine::OperationArg(true));
            pause = nullptr;
        }
    });
}

#ifdef CURBSIDE_HAVE_SDL
// The beforeFrame callback keeps a reference to `status`, so that variable must outlive the
// returned options. runWindow declares it first for that reason.
engine::sdl_gl::WindowOptions GameSession::windowOptions(int& status) {
    engine::sdl_gl::WindowOptions window;
    if (options_.screenshotFile) {
        window.screenshotPath = *options_.screenshotFile;
    }
    if (script_ || options_.screenshotFile) {
        window.fixedFrameSeconds = 1.0f / 60.0f;  // scripted sessions and screenshots reproduce exactly
    }
    // Returns true while play should go on: always without a script, and otherwise while the
    // script is running. A failure leaves 3 in `status` for runWindow to return.
    window.beforeFrame = [this, &status](engine::Engine& e, float frameSeconds) {
        if (!script_) {
            return true;
        }
        const auto result = script_->beforeFrame(e, frameSeconds);
        if (result == ScriptRunner::Status::Failed) {
            std::cerr << "curbside: " << script_->failure() << "\n";
            status = 3;
        }
        return result == ScriptRunner::Status::Running;
    };
    window.onFocusLost = [this](engine::Engine&) { pauseForFocusLoss(); };
    // Builds the list anew on each call, banners before full-screen cards. The close action holds
    // the plain platform pointer, so it must not be used after the platform is gone.
    window.adScreens = [] {
        std::vector<engine::sdl_gl::AdScreen> shown;
        adsdk::AdPlatform* platform = adsdk::AdPlatform::current();
        if (!platform) {
            return shown;
        }
        for (const auto& banner : platform->screen().visibleBanners()) {
            shown.push_back(
                {engine::sdl_gl::AdScreen::Kind::Banner, banner.network, "Banner", banner.position, {}});
        }
        for (const auto& card : platform->screen().cards()) {
            shown.push_back({engine::sdl_gl::AdScreen::Kind::FullScreen, card.network,
                             card.format == "rewarded" ? "Rewarded video" : "Interstitial", "",
                             [platform] { platform->screen().closeCurrent(); }});
        }
        return shown;
    };
    return window;
}
#endif

int GameSession::runWindow() {
#ifdef CURBSIDE_HAVE_SDL
    int status = 0;
    const engine::sdl_gl::WindowOptions window = windowOptions(status);
    try {
        engine_->loadSceneNow(0);
        engine::sdl_gl::WindowApp app;
        const int run = app.run(*engine_, window);
        if (run == engine::sdl_gl::WindowApp::kRunNoWindow) {
            std::cerr << "curbside: " << app.error() << "; run with --headless to play without a window\n";
            return 1;
        }
        if (run == engine::sdl_gl::WindowApp::kRunScreenshotFailed) {
            std::cerr << "curbside: " << app.error() << "\n";
            // A script failure comes before a failed screenshot: with both, the result is 3 and
            // not 1.
            return status != 0 ? status : 1;
        }
    } catch (const engine::SceneError& e) {
        std::cerr << "curbside: " << e.what() << "\n";
        return 2;
    }
    engine_->prefs().flush();
    return status;
#else
    // Built without SDL there is no window to open, which windowAvailable reports beforehand.
    return 1;
#endif
}

void GameSession::dumpPreferences() const {
    // There is no engine yet if prepare has not run or stopped at the log file; then nothing is
    // printed.
    if (engine_) {
        std::cout << engine_->prefs().dump() << std::flush;
    }
}

}  // namespace app
