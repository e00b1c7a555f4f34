/*
 * Reads a whole file into a string, or throws a TextFileError that names the path and the reason.
 * The descriptor is opened first and then checked, so the type test applies to the very file that
 * is read. The size limit is enforced on the bytes received and the NUL check runs last, using
 * lineAndColumn to say where the byte is.
 */
#include "engine/TextFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Closes the descriptor on every way out, including the throws from fail(). Copying is disabled
// because two owners would close the same number twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw TextFileError(path + ": " + why);
}

}  // namespace

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string readTextFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a named pipe with no writer returns at once; regular files ignore it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        fail(path, "cannot open file (" + std::generic_category().message(errno) + ")");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        fail(path, "cannot read file (" + std::generic_category().message(errno) + ")");
    }
    if (!S_ISREG(info.st_mode)) {
        fail(path, "is " + kindOf(info.st_mode) + ", not a file that can be read");
    }
    // One byte past the limit tells an over-long file from one of exactly the limit, whatever the size the
    // file reported (it may grow while it is read).
    std::string text;
    char buffer[16384];
    while (text.size() <= maxBytes) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived, so it is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fail(path, "cannot read file (" + std::generic_category().message(errno) + ")");
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    // The last read may overshoot, but by no more than one buffer, so memory use stays bounded.
    if (text.size() > maxBytes) {
        fail(path, "file is larger than " + std::to_string(maxBytes) + " bytes");
    }
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        fail(path, lineAndColumn(text, nul) + ": NUL byte (not a text file)");
    }
    return text;
}

}  // namespace engine
