#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace curbside_test {

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = "/tmp/curbside-prefs-XXXXXX";
        path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace curbside_test
