#pragma once

#include <memory>

#include "engine/prefs/FileShelf.h"

namespace web {

// The shelf's folder lies in the mounted persistent storage beside the preferences: after every change that
// succeeded the storage is pushed to IndexedDB, as a preferences save is.
class BrowserShelf : public engine::FileShelf {
  public:
    explicit BrowserShelf(std::unique_ptr<engine::FileShelf> folder) : folder_(std::move(folder)) {}

    ReadResult read(const std::string& name) override { return folder_->read(name); }
    std::string write(const std::string& name, std::string_view content) override;
    std::string setAside(const std::string& name) override;
    std::string where(const std::string& name) const override { return folder_->where(name); }
    std::vector<std::string> names() override { return folder_->names(); }
    std::string remove(const std::string& name) override;

  private:
    std::unique_ptr<engine::FileShelf> folder_;
};

}  // namespace web
