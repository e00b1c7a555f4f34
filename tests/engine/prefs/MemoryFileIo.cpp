/*
 * Simulates a file system with two sets of path entries: the live one that calls read and change,
 * and the durable one that a power loss falls back to. Both point to shared nodes, and each node
 * holds its current content beside the content of its last sync. Syncing a file therefore updates
 * the node, while syncing a folder copies entries from the live set to the durable one. A newly
 * created file comes back whole under its name only after both. Failures are returned as errno
 * values and 0 means success.
 */
#include "MemoryFileIo.h"

#include <cerrno>

namespace curbside_test {

namespace {

// "/a/b" gives "/a" and "/a" gives "/". The root comes out as its own parent, so code that walks
// or copies folders has to treat it apart.
std::string parentOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Copies the entries directly inside `folder` from one map to another, dropping those gone.
template <typename Map>
void copyEntriesOf(const std::string& folder, const Map& from, Map& to) {
    // Erasing comes first because insert keeps an existing key: a name that now points to another
    // node would otherwise keep its old one.
    std::erase_if(to, [&](const auto& entry) { return parentOf(entry.first) == folder; });
    for (const auto& entry : from) {
        if (parentOf(entry.first) == folder) {
            to.insert(entry);
        }
    }
}

template <typename Set>
void copyFoldersOf(const std::string& folder, const Set& from, Set& to) {
    std::erase_if(to, [&](const std::string& path) { return path != "/" && parentOf(path) == folder; });
    for (const auto& path : from) {
        if (path != "/" && parentOf(path) == folder) {
            to.insert(path);
        }
    }
}

}  // namespace

MemoryFileIo::MemoryFileIo() {
    live_.folders.insert("/");
    durable_.folders.insert("/");
}

void MemoryFileIo::crash(Crash kind) {
    // Both kinds of crash close handles and release locks, but nextHandle_ runs on, so a handle
    // from before the crash gets EBADF instead of reaching a newer file.
    handles_.clear();
    locks_.clear();
    if (kind != Crash::PowerLost) {
        return;
    }
    // The copied entries still share their nodes, so the content has to be rolled back separately.
    // A file whose folder was synced but whose data was not comes back empty.
    live_ = durable_;
    for (auto& [path, node] : live_.files) {
        node->data = node->durable;
    }
    // An entry in a folder whose own entry never became durable is gone with it. Parents sort before
    // their children, so one pass in order finds every lost folder.
    for (auto it = live_.folders.begin(); it != live_.folders.end();) {
        // isFolder looks in the set being trimmed: once "/a" is erased, "/a/b" finds no parent and
        // goes too.
        bool reachable = *it == "/" || isFolder(parentOf(*it));
        it = reachable ? std::next(it) : live_.folders.erase(it);
    }
    std::erase_if(live_.files, [this](const auto& entry) { return !isFolder(parentOf(entry.first)); });
}

void MemoryFileIo::putFile(const std::string& path, std::string content) {
    putFolder(parentOf(path));
    // A fresh node replaces any earlier one, so handles still open on the old node no longer
    // affect this path.
    auto node = std::make_shared<Node>(Node{content, content});
    live_.files[path] = node;
    durable_.files[path] = node;
}

void MemoryFileIo::putFolder(const std::string& path) {
    // These two are their own parents, so the recursion must end here.
    if (path != "/" && path != ".") {
        putFolder(parentOf(path));
    }
    live_.folders.insert(path);
    durable_.folders.insert(path);
}

std::optional<std::string> MemoryFileIo::fileContent(const std::string& path) const {
    auto it = live_.files.find(path);
    return it == live_.files.end() ? std::nullopt : std::optional(it->second->data);
}

std::vector<std::string> MemoryFileIo::filePaths() const {
    std::vector<std::string> paths;
    for (const auto& entry : live_.files) {
        paths.push_back(entry.first);
    }
    return paths;
}

engine::FileIo::ReadResult MemoryFileIo::readFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    if (isFolder(path)) {
        result.regular = false;
        return result;
    }
    auto it = live_.files.find(path);
    if (it == live_.files.end()) {
        result.error = ENOENT;
        return result;
    }
    result.content = it->second->data.substr(0, maxBytes);
    // A file of exactly maxBytes is complete; one byte more counts as truncated.
    result.truncated = it->second->data.size() > maxBytes;
    return result;
}

int MemoryFileIo::createFile(const std::string& path, int& handle) {
    if (!isFolder(parentOf(path))) {
        return ENOENT;
    }
    if (isFolder(path)) {
        return EISDIR;
    }
    // An existing node is reused and only its current data is cleared, so the old synced content
    // still returns after a power loss until syncFile runs.
    auto& node = live_.files[path];
    if (node) {
        node->data.clear();
    } else {
        node = std::make_shared<Node>();
    }
    handle = nextHandle_++;
    handles_[handle] = node;
    return 0;
}

int MemoryFileIo::write(int handle, std::string_view data) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) {
        return EBADF;
    }
    it->second->data.append(data);
    return 0;
}

int MemoryFileIo::syncFile(int handle) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) {
        return EBADF;
    }
    it->second->durable = it->second->data;
    return 0;
}

int MemoryFileIo::close(int handle) {
    // Locks and files draw from one handle counter, so a number is in one of the two maps at most.
    if (locks_.erase(handle) == 1) {
        return 0;
    }
    return handles_.erase(handle) == 1 ? 0 : EBADF;
}

int MemoryFileIo::lockFile(const std::string& path, int& handle) {
    if (!isFolder(parentOf(path))) {
        return ENOENT;
    }
    if (lockedElsewhere_.count(path) != 0) {
        return EWOULDBLOCK;
    }
    // Locks taken through this same object conflict too, which lets two stores on one disk act as
    // two processes.
    for (const auto& [held, lockedPath] : locks_) {
        if (lockedPath == path) {
            return EWOULDBLOCK;
        }
    }
    handle = nextHandle_++;
    locks_[handle] = path;
    return 0;
}

int MemoryFileIo::link(const std::string& from, const std::string& to) {
    auto it = live_.files.find(from);
    if (it == live_.files.end() || !isFolder(parentOf(to))) {
        return ENOENT;
    }
    if (live_.files.count(to) != 0 || isFolder(to)) {
        return EEXIST;
    }
    // Both names share the node, so a write or sync through one shows under the other.
    live_.files[to] = it->second;
    return 0;
}

std::vector<std::string> MemoryFileIo::listFolder(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& [file, node] : live_.files) {
        if (parentOf(file) == path) {
            // The root already ends in the slash that must be skipped; other folders need one more
            // character.
            names.push_back(file.substr(path == "/" ? 1 : path.size() + 1));
        }
    }
    return names;
}

int MemoryFileIo::rename(const std::string& from, const std::string& to) {
    auto it = live_.files.find(from);
    if (it == live_.files.end()) {
        return ENOENT;
    }
    if (isFolder(to)) {
        return EISDIR;
    }
    if (!isFolder(parentOf(to))) {
        return ENOENT;
    }
    // The node is held before the erase invalidates the iterator. Erasing before assigning also
    // keeps a rename onto the same name from losing the file.
    auto node = it->second;
    live_.files.erase(it);
    live_.files[to] = node;
    return 0;
}

int MemoryFileIo::syncDirectory(const std::string& path) {
    if (!isFolder(path)) {
        return ENOENT;
    }
    // Only direct entries are copied, so a new folder becomes durable by syncing its parent, not
    // itself.
    copyEntriesOf(path, live_.files, durable_.files);
    copyFoldersOf(path, live_.folders, durable_.folders);
    return 0;
}

int MemoryFileIo::remove(const std::string& path) {
    return live_.files.erase(path) == 1 ? 0 : ENOENT;
}

int MemoryFileIo::createDirectory(const std::string& path) {
    if (isFolder(path) || live_.files.count(path) != 0) {
        return EEXIST;
    }
    if (!isFolder(parentOf(path))) {
        return ENOENT;
    }
    live_.folders.insert(path);
    return 0;
}

}  // namespace curbside_test
