#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace engine {
class FileIo;
class FileShelf;
class Host;
class Log;
class Preferences;
}  // namespace engine

namespace app {

// The files a session reads and writes before its engine exists: the log, the preferences store on the
// host's file (or in memory), the test seams of that file from the environment, the ghosts' folder beside
// it, and the check of every output flag before anything is written.
class SessionFiles {
  public:
    SessionFiles(const Options& options, engine::Host& host);
    ~SessionFiles();

    // Opens the log (information lines echoed to `infoEcho`, or stderr with --verbose) and makes the
    // store; `throwaway` keeps it in memory whatever the host says. Returns exit status 2 on failure.
    std::optional<int> open(std::ostream* infoEcho, bool throwaway);

    engine::Log& log() { return *log_; }
    // The store made by open(), handed over once.
    std::unique_ptr<engine::Preferences> takePreferences();
    // The ghosts' folder as the host keeps it; null while the store is in memory.
    std::unique_ptr<engine::FileShelf> ghostShelf() const;

  private:
    // The flags naming files the session writes; `kept` are the preferences files never written over.
    std::optional<int> checkOutputFlags(const std::vector<std::string>& kept) const;
    std::optional<int> makePreferencesIo(const std::string& prefsPath);

    const Options& options_;
    engine::Host& host_;
    std::unique_ptr<engine::Log> log_;
    // The store's file system, innermost first: the disk, then the test seams. Outlives the engine.
    std::vector<std::unique_ptr<engine::FileIo>> prefsIo_;
    std::string ghostFolder_;  // beside the preferences file; empty while the store is in memory
    std::unique_ptr<engine::Preferences> prefs_;
};

}  // namespace app
