#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Log;
class PreferencesBacking;

// What the machine under the game provides, implemented once per platform (docs/platforms.md lists the
// rest of the seam): where this user's preferences file lives, how that file reaches lasting storage,
// and how a link is opened. DesktopHost is the desktop's; the browser build has web/src/BrowserHost.
class Host {
  public:
    virtual ~Host() = default;

    // The preferences file of this user; nothing when the platform has no per-user folder.
    virtual std::optional<std::string> preferencesPath() const = 0;
    // The preferences file as the platform keeps it: the desktop's is the file itself, the browser's
    // copies each save into the page's lasting storage.
    virtual std::unique_ptr<PreferencesBacking> keepPreferences(std::unique_ptr<PreferencesBacking> file) = 0;
    // Opens a link the engine has checked (http or https, no control characters); false when it cannot.
    virtual bool openLink(const std::string& url, Log& log) = 0;
};

}  // namespace engine
