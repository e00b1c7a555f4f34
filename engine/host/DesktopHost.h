#pragma once

#include <vector>

#include "engine/host/Host.h"

namespace engine {

// The desktop (Linux): the preferences file in the per-user data folder (engine/prefs/PreferencesPath.h)
// and the ghosts' folder, both kept as they are; the DejaVu fonts of the system; no motion sensor; links
// opened by the desktop's opener, xdg-open, started with the URL as its one argument, no shell, in a session
// of its own.
class DesktopHost : public Host {
  public:
    DesktopHost() = default;
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    std::optional<std::string> preferencesPath() const override;
    std::unique_ptr<PreferencesBacking> keepPreferences(std::unique_ptr<PreferencesBacking> file) override;
    std::unique_ptr<FileShelf> keepShelf(std::unique_ptr<FileShelf> folder) override;
    bool openLink(const std::string& url, Log& log) override;
    FontFiles fontFiles() const override;
    std::optional<glm::vec3> acceleration() const override;

  private:
    // Starts `program` with `argument`, no shell involved; false when it cannot be started.
    bool spawnDetached(const std::string& program, const std::string& argument);
    // Collects the openers that have finished, so none stays behind as a zombie.
    void reapOpeners();

    std::vector<int> openers_;
};

}  // namespace engine
