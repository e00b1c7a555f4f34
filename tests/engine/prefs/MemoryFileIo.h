#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/FileIo.h"

namespace curbside_test {

// An in-memory file system that knows what a crash keeps. File content becomes durable when the file is
// synced and folder entries (created, renamed, removed files and folders) when their folder is synced. A
// killed process loses only its open handles; a power loss also loses everything not yet durable, the worst
// case the operating system allows.
class MemoryFileIo : public engine::FileIo {
  public:
    enum class Crash { ProcessKilled, PowerLost };

    MemoryFileIo();

    void crash(Crash kind);
    // Setup: a durable file or folder, with its missing parent folders.
    void putFile(const std::string& path, std::string content);
    void putFolder(const std::string& path);
    std::optional<std::string> fileContent(const std::string& path) const;
    std::vector<std::string> filePaths() const;

    ReadResult readFile(const std::string& path, std::size_t maxBytes) override;
    int createFile(const std::string& path, int& handle) override;
    int write(int handle, std::string_view data) override;
    int syncFile(int handle) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int syncDirectory(const std::string& path) override;
    int remove(const std::string& path) override;
    int createDirectory(const std::string& path) override;
    // Locks are held in memory; the folder must exist. A crash releases this process's locks.
    int lockFile(const std::string& path, int& handle) override;
    int link(const std::string& from, const std::string& to) override;
    std::vector<std::string> listFolder(const std::string& path) override;
    // Another process holds the lock on `path` until released.
    void holdLockElsewhere(const std::string& path) { lockedElsewhere_.insert(path); }

  private:
    struct Node {
        std::string data;
        std::string durable;
    };
    struct Entries {
        std::map<std::string, std::shared_ptr<Node>> files;
        std::set<std::string> folders;
    };

    bool isFolder(const std::string& path) const { return live_.folders.count(path) != 0; }

    Entries live_;
    Entries durable_;
    std::map<int, std::shared_ptr<Node>> handles_;
    std::map<int, std::string> locks_;
    std::set<std::string> lockedElsewhere_;
    int nextHandle_ = 3;
};

}  // namespace curbside_test
