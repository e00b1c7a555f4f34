#pragma once

#include "engine/host/Host.h"

namespace web {

// The browser page: the preferences file and the ghosts' folder in the folder the page's lasting storage
// (IndexedDB) is mounted over, each save pushed there (BrowserStorage, BrowserShelf); the fonts preloaded
// into the page; the device's motion sensor as the page reports it; links opened in a new tab by the page.
class BrowserHost : public engine::Host {
  public:
    std::optional<std::string> preferencesPath() const override;
    std::unique_ptr<engine::PreferencesBacking> keepPreferences(
        std::unique_ptr<engine::PreferencesBacking> file) override;
    std::unique_ptr<engine::FileShelf> keepShelf(std::unique_ptr<engine::FileShelf> folder) override;
    bool openLink(const std::string& url, engine::Log& log) override;
    engine::FontFiles fontFiles() const override;
    std::optional<glm::vec3> acceleration() const override { return acceleration_; }

    // A motion sensor reading: m/s^2 against gravity in the device's portrait axes, and how far the screen
    // is turned (degrees counter-clockwise).
    void setMotion(float x, float y, float z, int screenAngleDegrees);

  private:
    std::optional<glm::vec3> acceleration_;
};

}  // namespace web
