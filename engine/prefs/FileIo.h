#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The file system as the preferences store uses it: every call it makes to the disk goes through here, so
// tests can derive from this class to fail any single operation or to stop the sequence at any point (a
// simulated crash). The base implementation is the real POSIX one. Operations return 0 on success or the
// errno value of the failure.
class FileIo {
  public:
    struct ReadResult {
        int error = 0;           // ENOENT when the file does not exist
        bool regular = true;     // false: the path names a directory, device or pipe; nothing was read
        bool truncated = false;  // the file holds more than the limit; `content` has its first bytes only
        std::string content;
    };

    virtual ~FileIo() = default;

    // Reads at most `maxBytes` of a regular file.
    virtual ReadResult readFile(const std::string& path, std::size_t maxBytes);
    // Creates the file, or empties it when it exists, for writing; `handle` is set on success.
    virtual int createFile(const std::string& path, int& handle);
    // Writes all of `data`.
    virtual int write(int handle, std::string_view data);
    virtual int syncFile(int handle);
    // Releases the handle even when it reports an error.
    virtual int close(int handle);
    // Replaces `to` atomically.
    virtual int rename(const std::string& from, const std::string& to);
    // Makes the entries of the folder (created, renamed, removed files) durable.
    virtual int syncDirectory(const std::string& path);
    virtual int remove(const std::string& path);
    // Creates one folder level, readable by its owner only; EEXIST when it is there already.
    virtual int createDirectory(const std::string& path);
    // Opens (creating it) the file and takes an exclusive advisory lock on it without waiting; `handle` is
    // set on success and releases the lock when closed. EWOULDBLOCK when another holder has it.
    virtual int lockFile(const std::string& path, int& handle);
    // Makes `to` a second name of the file `from` (a hard link); EEXIST when `to` exists.
    virtual int link(const std::string& from, const std::string& to);
    // The names of the entries directly inside the folder; empty when it cannot be read.
    virtual std::vector<std::string> listFolder(const std::string& path);
};

}  // namespace engine
