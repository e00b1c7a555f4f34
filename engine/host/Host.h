#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/FontFiles.h"

namespace engine {

class FileShelf;
class Log;
class PreferencesBacking;

// What the machine under the game provides, implemented once per platform (docs/platforms.md lists the
// rest of the seam): where this user's preferences file lives, how that file and the ghost runs' folder
// reach lasting storage, how a link is opened, the font files and the motion sensor. DesktopHost is the
// desktop's; the browser build has web/src/BrowserHost.
class Host {
  public:
    virtual ~Host() = default;

    // The preferences file of this user; nothing when the platform has no per-user folder.
    virtual std::optional<std::string> preferencesPath() const = 0;
    // The preferences file as the platform keeps it: the desktop's is the file itself, the browser's
    // copies each save into the page's lasting storage.
    virtual std::unique_ptr<PreferencesBacking> keepPreferences(std::unique_ptr<PreferencesBacking> file) = 0;
    // The folder of files beside the preferences (ghost runs) as the platform keeps it, like the file.
    virtual std::unique_ptr<FileShelf> keepShelf(std::unique_ptr<FileShelf> folder) = 0;
    // Opens a link the engine has checked (http or https, no control characters); false when it cannot.
    virtual bool openLink(const std::string& url, Log& log) = 0;
    // The font files of the UI's text.
    virtual FontFiles fontFiles() const = 0;
    // The motion sensor's latest reading, in g along the screen's axes as it is turned now (x right, y up,
    // z out of the screen, gravity's sign), or nothing while there is none (the desktop has no sensor: the
    // window's keys and the controller stand in).
    virtual std::optional<glm::vec3> acceleration() const = 0;
};

}  // namespace engine
