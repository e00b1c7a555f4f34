#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// The running platform's services: opening links, quitting, naming the platform.
class Platform {
  public:
    // Receives the validated URL; the default launcher starts the desktop's opener without a shell.
    using UrlLauncher = std::function<bool(const std::string&)>;

    explicit Platform(Log& log);

    // Opens an http or https URL; anything else is logged and refused. Returns whether it was opened.
    bool openUrl(std::string_view url);
    static bool isSafeUrl(std::string_view url);
    void setUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // "Android", "IPhonePlayer", "LinuxPlayer"...: what platform-specific code branches on.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Opens links with the desktop's opener (xdg-open, started with the URL as its one argument, no shell,
    // in a session of its own); the window build installs it.
    void useDesktopOpener();

  private:
    // Starts `program` with `argument`, no shell involved; false when it cannot be started.
    bool spawnDetached(const std::string& program, const std::string& argument);
    // Collects the openers that have finished, so none stays behind as a zombie.
    void reapOpeners();

    Log& log_;
    UrlLauncher launcher_;
    std::vector<int> openers_;
    bool quitRequested_ = false;
    std::string name_ = "Android";
};

}  // namespace engine
