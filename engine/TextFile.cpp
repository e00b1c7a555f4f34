/*
 * Reads whole text files, checks where output may be written and replaces file content through a
 * rename, using POSIX calls. Reading opens the path first and then inspects the open descriptor,
 * so the type check and the bytes concern the same file. The readers throw TextFileError, while
 * the two output functions return a reason in words. An empty optional therefore means "no
 * objection" from the output functions but "no file" from readTextFileIfPresent.
 */
#include "engine/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Printable.h"

namespace engine {
namespace {

// Owns one descriptor and closes it on scope exit, also when fail() throws halfway through a read.
// Copying is deleted because a second owner would close the same number again, perhaps after it
// had been reused for another file. A negative value from a failed open is held but not closed.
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

// The callers have already ruled out a regular file, which is what makes the last fallback true.
// Each phrase fits after "is ".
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
    throw TextFileError(printable(path) + ": " + why);
}

std::string errorText(int error) {
    return std::generic_category().message(error);
}

// "logs/run.txt" gives "logs", "run.txt" gives "." and "/run.txt" gives "/", where a plain substr
// would give an empty path.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Device and inode together identify a file, so hard links and symbolic links to it match whatever
// their spelling. An `other` that cannot be examined counts as different.
bool sameFile(const struct stat& info, const std::string& other) {
    struct stat otherInfo {};
    return ::stat(other.c_str(), &otherInfo) == 0 && info.st_dev == otherInfo.st_dev &&
           info.st_ino == otherInfo.st_ino;
}

// Neither file exists yet: the same path once links and "." or ".." are resolved.
bool samePlace(const std::string& path, const std::string& other) {
    std::error_code ignored;
    // weakly_canonical resolves the part of the path that exists and tidies the rest as text, so a
    // missing last name is no error.
    const auto a = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    const auto b = std::filesystem::weakly_canonical(std::filesystem::absolute(other, ignored), ignored);
    // A failed resolution yields an empty path, and two failures would otherwise compare equal.
    return !a.empty() && a == b;
}

// Returns 0 or an errno value. write() may accept only part: of 10000 bytes it might take 4096,
// and the next turn offers the remaining 5904.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t done = ::write(fd, data.data(), data.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            // A result of 0 sets no errno, so EIO stands for it; looping on would risk never
            // ending.
            return done < 0 ? errno : EIO;
        }
        data.remove_prefix(static_cast<std::size_t>(done));
    }
    return 0;
}

}  // namespace

std::optional<std::string> outputPathProblem(const std::string& path, const std::vector<std::string>& kept) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return "is " + kindOf(info.st_mode) + ", not a file that can be written";
        }
        for (const std::string& other : kept) {
            if (sameFile(info, other)) {
                return "is the preferences file";
            }
        }
        return std::nullopt;
    }
    // ENOENT alone goes on to the checks for a new file. It can also mean that the folder is
    // missing, which is why the folder is examined below.
    if (errno != ENOENT) {
        return errorText(errno);
    }
    for (const std::string& other : kept) {
        if (samePlace(path, other)) {
            return "is the preferences file";
        }
    }
    const std::string folder = folderOf(path);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) {
        return "the folder " + folder + " cannot be used (" + errorText(errno) + ")";
    }
    if (!S_ISDIR(folderInfo.st_mode)) {
        return folder + " is not a folder";
    }
    return std::nullopt;
}

std::optional<std::string> replaceFileContent(const std::string& path, std::string_view content) {
    // The temporary file sits beside the target because rename() cannot move a file across file
    // systems.
    std::string temporary = path + ".XXXXXX";
    // mkostemp overwrites the six X's in place, so from here on `temporary` holds the real name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return "cannot create a file in " + folderOf(path) + " (" + errorText(errno) + ")";
    }
    int error = writeAll(fd, content);
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    // The close happens even after a failed write, but its error counts only when there was none
    // before, so the first cause is reported.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    // The rename is the last step, so a failure up to here leaves the old file untouched and only
    // the temporary one to remove.
    if (error != 0) {
        ::unlink(temporary.c_str());
        return errorText(error);
    }
    return std::nullopt;
}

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
    auto text = readTextFileIfPresent(path, maxBytes);
    if (!text) {
        fail(path, "cannot open file (" + std::generic_category().message(ENOENT) + ")");
    }
    return std::move(*text);
}

std::optional<std::string> readTextFileIfPresent(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a named pipe with no writer returns at once; regular files ignore it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0 && errno == ENOENT) {
        return std::nullopt;
    }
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
    // The check before each read bounds memory: the text exceeds the limit by at most one buffer,
    // however large the file is.
    while (text.size() <= maxBytes) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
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
    if (text.size() > maxBytes) {
        fail(path, "file is larger than " + std::to_string(maxBytes) + " bytes");
    }
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        fail(path, lineAndColumn(text, nul) + ": NUL byte (not a text file)");
    }
    return text;
}

}  // namespace engine
