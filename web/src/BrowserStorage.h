#pragma once

#include <memory>
#include <string>

#include "engine/prefs/Preferences.h"

namespace web {

// The preferences folder lives in the browser's persistent storage (IndexedDB, mounted over the folder).
// The file store writes into the mounted folder as on the desktop; after every save that succeeded the
// folder is pushed to IndexedDB, and the save is durable when that push completes. Pushes never overlap:
// a save during a push is pushed again when it ends.
class BrowserStorage : public engine::PreferencesBacking {
  public:
    explicit BrowserStorage(std::unique_ptr<engine::PreferencesBacking> file) : file_(std::move(file)) {}

    engine::PreferenceMap load(engine::Log& log) override { return file_->load(log); }
    bool save(const engine::PreferenceMap& values, engine::Log& log) override;

    // Mounts the persistent storage over `folder` and reads it back; `ready` runs once it is there (or
    // could not be had: the preferences then live for this visit only, which the log says).
    static void mount(const std::string& folder, void (*ready)(int persistent));

  private:
    std::unique_ptr<engine::PreferencesBacking> file_;
};

}  // namespace web
