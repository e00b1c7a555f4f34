#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/FileIo.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/detail/PreferencesFormat.h"

namespace engine {

// Keeps the preferences in one text file (format in PreferencesFormat.h). Every save replaces the whole file
// atomically: the content goes to a temporary file of a name no other store uses ("<path>.<unique>.tmp") in
// the same folder, is synced, renamed over the file, and the folder is synced, so a crash or power loss at
// any moment leaves either the old or the new file. A failed step removes the temporary file and fails the
// save; the next save writes everything again from the start. A damaged file is reported, read for every
// intact entry, and kept whole as "<path>.damaged" before it is replaced.
//
// One game process owns the file: the store holds an advisory lock on "<path>.lock" (the file itself is
// replaced at every save, so it cannot carry the lock) from its load to its end. A store that finds the lock
// taken says so once, reads the file and keeps every change in memory only; it never writes or removes a
// file, so the owner's saves are never lost to it.
class PreferencesFile : public PreferencesBacking {
  public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // On the real file system.
    explicit PreferencesFile(std::string path);
    // Through `io`, which must outlive this object.
    PreferencesFile(std::string path, FileIo& io);
    ~PreferencesFile() override;
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;

    PreferenceMap load(Log& log) override;
    bool save(const PreferenceMap& values, Log& log) override;

    const std::string& path() const { return path_; }
    std::string damagedCopyPath() const { return path_ + ".damaged"; }
    std::string lockPath() const { return path_ + ".lock"; }
    // Another process holds the lock: nothing is written.
    bool inMemoryOnly() const { return lock_ == Lock::HeldElsewhere; }
    // Whether `file` is a temporary file that a save of `target` writes (of any process).
    static bool isTemporaryOf(const std::string& file, const std::string& target);

  private:
    struct Failure {
        std::string step;
        std::string file;
        int error = 0;
    };

    enum class Lock { Pending, Held, HeldElsewhere, Unavailable };

    // Tries once; returns the error that leaves the lock still to be taken, or 0.
    int takeLock(Log& log);
    std::optional<Failure> lockBeforeFirstSave(Log& log);
    void removeLeftoverTemporaries();
    std::string temporaryFor(const std::string& target) const;
    std::optional<Failure> keepDamagedCopy(Log& log);
    std::optional<Failure> linkDamagedCopy();
    std::optional<Failure> replaceFile(const std::string& target, std::string_view content);
    std::optional<Failure> writeTemporary(const std::string& temporary, std::string_view content);
    int createDirectories(const std::string& folder);
    std::optional<Failure> syncCreatedFolders();
    void reportFailure(Log& log, const std::string& message);
    std::string damageMessage(const std::vector<PreferencesFormat::Damage>& damages, std::size_t valuesRead,
                              bool overLong) const;

    std::unique_ptr<FileIo> ownedIo_;
    FileIo& io_;
    std::string path_;
    // Tells this store's temporary files from those of any other: the process and a random number.
    std::string temporaryToken_;
    Lock lock_ = Lock::Pending;
    int lockHandle_ = -1;
    // The bytes of a damaged file, until a copy of them is safely on disk.
    std::optional<std::string> damagedContent_;
    // The damaged file is larger than what was read: its copy is a second name of the file itself.
    bool damagedOverLong_ = false;
    // The file exists but could not be read: it is never replaced, so nothing of it is lost.
    bool unreadable_ = false;
    // Parents of folders this store created whose new entry is not yet durable: a failed sync of one is
    // owed by every later save until it succeeds, since the folder itself is not created again.
    std::vector<std::string> unsyncedFolders_;
    // Saves failed since the last one that succeeded; only the first of them is logged.
    long failedSaves_ = 0;
};

}  // namespace engine
