#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Host;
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

    // Opens links the way the machine under the game does (engine/host/Host.h); the window and browser
    // drivers install it. `host` must outlive this platform.
    void useHost(Host& host);

  private:
    Log& log_;
    UrlLauncher launcher_;
    bool quitRequested_ = false;
    std::string name_ = "Android";
};

}  // namespace engine
