#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/FileIo.h"

namespace engine {

// Small files the game keeps by name beside the preferences (recorded runs and the like). Names are the
// game's own plain file names, never outside input. Writes replace a file atomically, as the preferences
// store does; a file found damaged can be set aside so that it is neither read again nor lost.
class FileShelf {
  public:
    // The folder `name` in the folder that holds `file` ("ghosts" beside the preferences file).
    static std::string folderBeside(const std::string& file, const std::string& name);

    struct ReadResult {
        bool found = false;
        std::string content;
        std::string error;  // a file that exists but cannot be read; empty otherwise
    };

    virtual ~FileShelf() = default;

    virtual ReadResult read(const std::string& name) = 0;
    // Replaces the file; an empty result on success, else what failed.
    virtual std::string write(const std::string& name, std::string_view content) = 0;
    // Renames the file to "<name>.damaged" (over an older one); an empty result on success.
    virtual std::string setAside(const std::string& name) = 0;
    // Where the file lives, for messages.
    virtual std::string where(const std::string& name) const = 0;
    // The names of the files kept (none while nothing was written).
    virtual std::vector<std::string> names() = 0;
    // Deletes the file; an empty result on success, else what failed.
    virtual std::string remove(const std::string& name) = 0;
};

// Keeps the files in memory for the life of the process (no preferences file, and tests).
class MemoryShelf : public FileShelf {
  public:
    ReadResult read(const std::string& name) override;
    std::string write(const std::string& name, std::string_view content) override;
    std::string setAside(const std::string& name) override;
    std::string where(const std::string& name) const override { return "(memory)/" + name; }
    std::vector<std::string> names() override;
    std::string remove(const std::string& name) override;

    const std::map<std::string, std::string, std::less<>>& files() const { return files_; }

  private:
    std::map<std::string, std::string, std::less<>> files_;
};

// Keeps the files in one folder, created (owner only) on the first write: each write goes to "<name>.tmp",
// is synced, renamed over the file, and the folder is synced.
class FolderShelf : public FileShelf {
  public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // `io` must outlive this object.
    FolderShelf(std::string folder, FileIo& io) : folder_(std::move(folder)), io_(io) {}

    ReadResult read(const std::string& name) override;
    std::string write(const std::string& name, std::string_view content) override;
    std::string setAside(const std::string& name) override;
    std::string where(const std::string& name) const override { return folder_ + "/" + name; }
    std::vector<std::string> names() override;
    std::string remove(const std::string& name) override;

    const std::string& folder() const { return folder_; }

  private:
    std::string writeTemporary(const std::string& temporary, std::string_view content);
    std::string createFolder();

    std::string folder_;
    FileIo& io_;
};

}  // namespace engine
