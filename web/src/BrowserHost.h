#pragma once

#include "engine/host/Host.h"

namespace web {

// The browser page: the preferences file in the folder the page's lasting storage (IndexedDB) is mounted
// over, each save pushed there (BrowserStorage), and links opened in a new tab by the page.
class BrowserHost : public engine::Host {
  public:
    std::optional<std::string> preferencesPath() const override;
    std::unique_ptr<engine::PreferencesBacking> keepPreferences(
        std::unique_ptr<engine::PreferencesBacking> file) override;
    bool openLink(const std::string& url, engine::Log& log) override;
};

}  // namespace web
