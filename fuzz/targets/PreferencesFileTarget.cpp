/*
 * Checks that preferences survive a round trip: arbitrary bytes are loaded, saved, loaded by a
 * second store and saved again. Both stores share one in-memory file system, so the second reads
 * exactly what the first wrote. A failed save, a changed value or a changed byte in the second
 * file is returned as a problem.
 */
#include <cerrno>
#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/prefs/FileIo.h"
#include "engine/prefs/PreferencesFile.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fuzz {
namespace {

// A folder of files in memory: the store's writes land here, so an input never touches the disk.
class MemoryFileIo : public engine::FileIo {
  public:
    std::map<std::string, std::string> files;

    ReadResult readFile(const std::string& path, std::size_t maxBytes) override {
        ReadResult result;
        auto it = files.find(path);
        if (it == files.end()) {
            result.error = ENOENT;
            return result;
        }
        result.content = it->second.substr(0, maxBytes);
        // Tells a file cut at maxBytes from one that fits exactly: 10 bytes with a limit of 10 are
        // not truncated, 11 are.
        result.truncated = it->second.size() > maxBytes;
        return result;
    }
    int createFile(const std::string& path, int& handle) override {
        // A handle is an index into open_. Entries stay after close, so a number is not given out
        // twice.
        handle = static_cast<int>(open_.size());
        open_.push_back(path);
        files[path].clear();
        return 0;
    }
    int write(int handle, std::string_view data) override {
        // Writes go by the path the handle was created with, not by the file's later name, so they
        // belong before the rename. An unknown handle makes at() throw.
        files[open_.at(static_cast<std::size_t>(handle))].append(data);
        return 0;
    }
    int syncFile(int) override { return 0; }
    int close(int) override { return 0; }
    int rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) {
            return ENOENT;
        }
        // Replaces an existing target, as a POSIX rename does.
        files[to] = std::move(it->second);
        files.erase(from);
        return 0;
    }
    int syncDirectory(const std::string&) override { return 0; }
    int remove(const std::string& path) override { return files.erase(path) ? 0 : ENOENT; }
    int createDirectory(const std::string&) override { return EEXIST; }
    // One process: the lock is always there to take.
    int lockFile(const std::string&, int& handle) override {
        // Takes a slot of its own, so a lock's handle cannot equal a file's.
        handle = static_cast<int>(open_.size());
        open_.push_back("");
        return 0;
    }
    int link(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) {
            return ENOENT;
        }
        // Unlike rename, emplace leaves an existing target untouched and reports it.
        return files.emplace(to, it->second).second ? 0 : EEXIST;
    }
    std::vector<std::string> listFolder(const std::string&) override { return {}; }

  private:
    std::vector<std::string> open_;
};

constexpr const char* kPath = "/prefs/preferences.txt";

std::string describe(const engine::PreferenceMap& values) {
    std::string out;
    for (const auto& [key, value] : values) {
        // Prints both number fields whatever the kind, so a difference in either one shows in the
        // message.
        out += key + (value.kind == engine::PreferenceValue::Kind::Int ? " int " : " float ") +
               std::to_string(value.intValue) + "/" + std::to_string(value.floatValue) + "; ";
    }
    return out;
}

}  // namespace

Problem preferencesFile(std::string_view input) {
    MemoryFileIo io;
    io.files[kPath] = std::string(input);
    engine::Log log;
    log.setEchoToStderr(false);
    engine::PreferencesFile first(kPath, io);
    const engine::PreferenceMap loaded = first.load(log);
    if (!first.save(loaded, log)) {
        return "preferences file: saving what was loaded failed";
    }
    // Copied now, because the second save below writes to the same path.
    const std::string saved = io.files[kPath];
    engine::PreferencesFile second(kPath, io);
    const engine::PreferenceMap reloaded = second.load(log);
    if (reloaded != loaded) {
        return "preferences file: reload differs: loaded " + describe(loaded) + "reloaded " +
               describe(reloaded);
    }
    // Equal values must also give equal bytes, which catches output that drifts from save to save
    // although the values compare equal.
    if (!second.save(reloaded, log) || io.files[kPath] != saved) {
        return "preferences file: saving the reloaded values wrote another file";
    }
    return std::nullopt;
}

}  // namespace fuzz
