/*
 * Implements the shelf twice: in a map, and as files in one folder reached through FileIo.
 * Failures travel as message strings, with an empty string for success, and failure() turns
 * FileIo's errno values into such text. A folder write fills a temporary file, renames it over the
 * target and syncs the folder, in that order, so the old content stays in place until the new one
 * is complete.
 */
#include "engine/prefs/FileShelf.h"

#include <cassert>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string failure(const std::string& step, const std::string& file, int error) {
    return step + " " + file + ": " + std::strerror(error);
}

// where() joins the name to the folder with a slash, so a name with a slash in it, or "..", would
// lead to a place outside the folder's own entries. Builds with NDEBUG skip the check.
[[maybe_unused]] bool isPlainName(const std::string& name) {  // read by asserts only
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

// "saves/prefs" with "ghosts" gives "saves/ghosts", a bare "prefs" gives "./ghosts", and "/prefs"
// gives "/ghosts" because the part before its slash is empty.
std::string FileShelf::folderBeside(const std::string& file, const std::string& name) {
    const auto slash = file.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : file.substr(0, slash)) + "/" + name;
}

FileShelf::ReadResult MemoryShelf::read(const std::string& name) {
    auto it = files_.find(name);
    if (it == files_.end()) {
        return {};
    }
    return {true, it->second, ""};
}

std::string MemoryShelf::write(const std::string& name, std::string_view content) {
    files_[name] = std::string(content);
    return "";
}

std::string MemoryShelf::setAside(const std::string& name) {
    auto it = files_.find(name);
    if (it == files_.end()) {
        return "no file " + name;
    }
    // Adding a map entry leaves other iterators valid, so `it` can still be read here. An older
    // damaged copy is overwritten.
    files_[name + ".damaged"] = std::move(it->second);
    files_.erase(name);
    return "";
}

std::vector<std::string> MemoryShelf::names() {
    std::vector<std::string> kept;
    for (const auto& [name, content] : files_) {
        kept.push_back(name);
    }
    return kept;
}

std::string MemoryShelf::remove(const std::string& name) {
    return files_.erase(name) == 1 ? "" : "no file " + name;
}

FileShelf::ReadResult FolderShelf::read(const std::string& name) {
    assert(isPlainName(name));
    FileIo::ReadResult r = io_.readFile(where(name), kMaxFileBytes);
    if (r.error == ENOENT) {
        return {};
    }
    if (r.error != 0) {
        // `found` is true along with an error, so a caller can tell a file it cannot read from one
        // that does not exist.
        return {true, "", failure("read", where(name), r.error)};
    }
    if (!r.regular) {
        return {true, "", where(name) + " is not a regular file"};
    }
    if (r.truncated) {
        return {true, "", where(name) + " is larger than " + std::to_string(kMaxFileBytes) + " bytes"};
    }
    return {true, std::move(r.content), ""};
}

std::string FolderShelf::write(const std::string& name, std::string_view content) {
    assert(isPlainName(name));
    const std::string target = where(name);
    const std::string temporary = target + ".tmp";
    std::string error = writeTemporary(temporary, content);
    if (!error.empty()) {
        io_.remove(temporary);
        return error;
    }
    if (int e = io_.rename(temporary, target)) {
        io_.remove(temporary);
        return failure("rename", temporary, e);
    }
    if (int e = io_.syncDirectory(folder_)) {
        // The rename has already happened, so this error can come back although the new content is
        // in place; it may not outlast a power loss yet.
        return failure("sync folder", folder_, e);
    }
    return "";
}

std::string FolderShelf::setAside(const std::string& name) {
    assert(isPlainName(name));
    if (int e = io_.rename(where(name), where(name + ".damaged"))) {
        return failure("rename", where(name), e);
    }
    if (int e = io_.syncDirectory(folder_)) {
        return failure("sync folder", folder_, e);
    }
    return "";
}

std::vector<std::string> FolderShelf::names() {
    // The list has the folder's own order, not a sorted one, and includes copies set aside as
    // ".damaged". A folder not created yet gives an empty list.
    return io_.listFolder(folder_);
}

std::string FolderShelf::remove(const std::string& name) {
    assert(isPlainName(name));
    if (int e = io_.remove(where(name))) {
        return failure("delete", where(name), e);
    }
    if (int e = io_.syncDirectory(folder_)) {
        return failure("sync folder", folder_, e);
    }
    return "";
}

std::string FolderShelf::writeTemporary(const std::string& temporary, std::string_view content) {
    int handle = -1;
    int error = io_.createFile(temporary, handle);
    // ENOENT here means that the folder is missing, as before the first write. It is created and
    // the file is tried once more.
    if (error == ENOENT) {
        std::string folderError = createFolder();
        if (!folderError.empty()) {
            return folderError;
        }
        error = io_.createFile(temporary, handle);
    }
    if (error != 0) {
        return failure("create", temporary, error);
    }
    std::string result;
    if (int e = io_.write(handle, content)) {
        result = failure("write", temporary, e);
    } else if (int s = io_.syncFile(handle)) {
        result = failure("sync", temporary, s);
    }
    // Closing also follows a failed write or sync, so the handle is not leaked. Its own error
    // counts only when nothing failed before it, which keeps the first cause in the message.
    int closeError = io_.close(handle);
    if (result.empty() && closeError != 0) {
        result = failure("close", temporary, closeError);
    }
    return result;
}

// The folder sits beside the preferences file, whose own folder exists once the preferences were saved;
// its parent is synced so that the new folder survives a power loss.
std::string FolderShelf::createFolder() {
    int error = io_.createDirectory(folder_);
    if (error != 0 && error != EEXIST) {
        return failure("create folder", folder_, error);
    }
    // "saves/ghosts" has the parent "saves", "/ghosts" has "/", and a bare "ghosts" has the
    // current folder.
    const auto slash = folder_.find_last_of('/');
    const std::string parent =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : folder_.substr(0, slash));
    if (int e = io_.syncDirectory(parent)) {
        return failure("sync folder", parent, e);
    }
    return "";
}

}  // namespace engine
