#pragma once

#include "engine/prefs/FileIo.h"

namespace engine {

// A file system that passes every call to another one: the base of wrappers that change a few operations
// (fail them, journal them) and leave the rest as they are.
class ForwardingFileIo : public FileIo {
  public:
    // `target` must outlive this object.
    explicit ForwardingFileIo(FileIo& target) : target_(target) {}

    ReadResult readFile(const std::string& path, std::size_t maxBytes) override {
        return target_.readFile(path, maxBytes);
    }
    int createFile(const std::string& path, int& handle) override { return target_.createFile(path, handle); }
    int write(int handle, std::string_view data) override { return target_.write(handle, data); }
    int syncFile(int handle) override { return target_.syncFile(handle); }
    int close(int handle) override { return target_.close(handle); }
    int rename(const std::string& from, const std::string& to) override { return target_.rename(from, to); }
    int syncDirectory(const std::string& path) override { return target_.syncDirectory(path); }
    int remove(const std::string& path) override { return target_.remove(path); }
    int createDirectory(const std::string& path) override { return target_.createDirectory(path); }
    int lockFile(const std::string& path, int& handle) override { return target_.lockFile(path, handle); }
    int link(const std::string& from, const std::string& to) override { return target_.link(from, to); }
    std::vector<std::string> listFolder(const std::string& path) override { return target_.listFolder(path); }

  protected:
    FileIo& target() { return target_; }

  private:
    FileIo& target_;
};

}  // namespace engine
