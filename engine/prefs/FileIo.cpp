#include "engine/prefs/FileIo.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

int errorOf(int result) {
    return result == 0 ? 0 : errno;
}

// Reads until end of file or `limit` bytes; returns 0 or the errno value.
int readUpTo(int fd, std::size_t limit, std::string& out) {
    char buffer[16384];
    while (out.size() < limit) {
        std::size_t want = std::min(sizeof buffer, limit - out.size());
        ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            break;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    return 0;
}

}  // namespace

FileIo::ReadResult FileIo::readFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking so that a pipe at the path cannot hang the open; regular files ignore the flag.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        result.regular = false;
    } else {
        // One byte past the limit tells an over-long file from one of exactly the limit.
        result.error = readUpTo(fd, maxBytes + 1, result.content);
        if (result.content.size() > maxBytes) {
            result.content.resize(maxBytes);
            result.truncated = true;
        }
    }
    ::close(fd);
    return result;
}

int FileIo::createFile(const std::string& path, int& handle) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return errno;
    }
    handle = fd;
    return 0;
}

int FileIo::write(int handle, std::string_view data) {
    while (!data.empty()) {
        ssize_t done = ::write(handle, data.data(), data.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0) {
            return errno;
        }
        if (done == 0) {
            return EIO;
        }
        data.remove_prefix(static_cast<std::size_t>(done));
    }
    return 0;
}

int FileIo::syncFile(int handle) {
    return errorOf(::fsync(handle));
}

int FileIo::close(int handle) {
    return errorOf(::close(handle));
}

int FileIo::rename(const std::string& from, const std::string& to) {
    return errorOf(::rename(from.c_str(), to.c_str()));
}

int FileIo::syncDirectory(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = errorOf(::fsync(fd));
    ::close(fd);
    // Some file systems cannot sync a folder at all and say so with EINVAL; their entries are as durable
    // as they get, so that is not a failed save.
    return error == EINVAL ? 0 : error;
}

int FileIo::remove(const std::string& path) {
    return errorOf(::unlink(path.c_str()));
}

int FileIo::createDirectory(const std::string& path) {
    return errorOf(::mkdir(path.c_str(), 0700));
}

int FileIo::lockFile(const std::string& path, int& handle) {
    // Non-blocking, so that a pipe put at the path cannot hang the open.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        return errno;
    }
#ifndef __EMSCRIPTEN__  // one page, one process: the browser's file system has no locks to take
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EAGAIN ? EWOULDBLOCK : errno;
        ::close(fd);
        return error;
    }
#endif
    handle = fd;
    return 0;
}

int FileIo::link(const std::string& from, const std::string& to) {
    return errorOf(::link(from.c_str(), to.c_str()));
}

std::vector<std::string> FileIo::listFolder(const std::string& path) {
    std::vector<std::string> names;
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(folder);
    return names;
}

}  // namespace engine
