/*
 * Loads and saves the preferences as one file, guarded by a lock against a second process. load
 * tries the lock, clears old temporaries, reads the file and remembers in members whether it was
 * unreadable or damaged; save acts on those members before it replaces anything. Each replacement
 * goes through a temporary file, a sync, a rename and a folder sync, and steps that fail come back
 * as a Failure that save puts into one log message. A failed save leaves its state so that the
 * next call takes up the unfinished steps again.
 */
#include "engine/prefs/PreferencesFile.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Printable.h"

namespace engine {

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

// "a/prefs" gives "a", a bare "prefs" gives ".", and "/prefs" gives "/". The results "." and "/"
// map to themselves, which is what ends the recursion in createDirectories.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process id and a random number keep two processes from writing to the same temporary name,
// also where no lock can be had. The longest result is 20 + 1 + 8 characters and the terminator,
// which fits the 40 bytes.
std::string uniqueToken() {
    char token[40];
    std::snprintf(token, sizeof token, "%ld-%08x", static_cast<long>(::getpid()),
                  static_cast<unsigned>(std::random_device{}()));
    return token;
}

std::string errorText(int error) {
    return std::generic_category().message(error);
}

}  // namespace

// io_ refers to the object that ownedIo_ holds, so ownedIo_ has to be declared before io_: members
// are initialised in the order of their declaration, not of this list.
PreferencesFile::PreferencesFile(std::string path)
    : ownedIo_(std::make_unique<FileIo>()),
      io_(*ownedIo_),
      path_(std::move(path)),
      temporaryToken_(uniqueToken()) {}

// The caller keeps ownership of `io`, which must outlive this object because the destructor may
// still close the lock through it.
PreferencesFile::PreferencesFile(std::string path, FileIo& io)
    : io_(io), path_(std::move(path)), temporaryToken_(uniqueToken()) {}

PreferencesFile::~PreferencesFile() {
    // Zero is a valid handle, so only negative values mean that no lock was taken. Closing the
    // handle is what releases the lock.
    if (lockHandle_ >= 0) {
        io_.close(lockHandle_);
    }
}

// For the target "prefs", "prefs.12-0000abcd.tmp" is a temporary, while
// "prefs.damaged.12-0000abcd.tmp" is not: it belongs to the damaged copy.
bool PreferencesFile::isTemporaryOf(const std::string& file, const std::string& target) {
    return file.starts_with(target + ".") && file.ends_with(kTemporarySuffix) &&
           !file.starts_with(target + ".damaged.");
}

// The suffix is added to the full path, so the temporary lies in the target's own folder and the
// rename stays within one file system.
std::string PreferencesFile::temporaryFor(const std::string& target) const {
    return target + "." + temporaryToken_ + std::string(kTemporarySuffix);
}

// Settles lock_ for the outcomes it knows and then returns 0, even when another process holds the
// lock. Other errors, such as ENOENT for a missing folder, leave lock_ Pending and are returned,
// so the caller can try again.
int PreferencesFile::takeLock(Log& log) {
    int handle = -1;
    const int error = io_.lockFile(lockPath(), handle);
    if (error == 0) {
        lockHandle_ = handle;
        lock_ = Lock::Held;
    } else if (error == EWOULDBLOCK) {
        lock_ = Lock::HeldElsewhere;
        log.warning("preferences file " + printable(path_) +
                    " is in use by another game process: this one plays on values kept in memory only and "
                    "saves nothing");
    } else if (error == ENOLCK || error == ENOSYS || error == EOPNOTSUPP) {
        // A file system without locks: saving goes on as it did before there were any.
        lock_ = Lock::Unavailable;
        log.warning("cannot lock preferences file " + printable(path_) + " (" + errorText(error) +
                    "); a second game process on the same file could overwrite this one's saves");
    }
    return lock_ == Lock::Pending ? error : 0;
}

// An empty result means that the lock question is settled, not that the lock is held: save still
// has to check for HeldElsewhere afterwards.
std::optional<PreferencesFile::Failure> PreferencesFile::lockBeforeFirstSave(Log& log) {
    int error = takeLock(log);
    if (error == ENOENT) {
        // No folder yet: it is created here, as the save would.
        const std::string folder = folderOf(path_);
        if ((error = createDirectories(folder)) != 0) {
            return Failure{"create folder", folder, error};
        }
        error = takeLock(log);
    }
    return error != 0 ? std::optional(Failure{"lock", lockPath(), error}) : std::nullopt;
}

void PreferencesFile::removeLeftoverTemporaries() {
    // Left over when a save was cut short; the file itself is intact. Only the lock's holder removes them:
    // no other process is saving then.
    const std::string folder = folderOf(path_);
    const std::string prefix = nameOf(path_) + ".";
    for (const std::string& name : io_.listFolder(folder)) {
        // This match is wider than isTemporaryOf: for "prefs" it also takes
        // "prefs.damaged.12-0000abcd.tmp". A finished "prefs.damaged" stays, as it lacks the
        // suffix.
        if (name.starts_with(prefix) && name.ends_with(kTemporarySuffix)) {
            // The root folder already ends in a slash, so it is joined without a second one. A
            // failed removal is ignored, and the next load tries again.
            io_.remove(folder == "/" ? "/" + name : folder + "/" + name);
        }
    }
}

PreferenceMap PreferencesFile::load(Log& log) {
    takeLock(log);  // when it cannot be taken yet (no folder, say), the first save tries again
    if (lock_ == Lock::Held || lock_ == Lock::Unavailable) {
        removeLeftoverTemporaries();
    }

    FileIo::ReadResult file = io_.readFile(path_, kMaxFileBytes);
    // A missing file is the normal first start: no error is logged and later saves are free to
    // create it.
    if (file.error == ENOENT) {
        return {};
    }
    if (file.error != 0 || !file.regular) {
        // From here on save refuses to write, since replacing a file whose content is unknown
        // could destroy values that are still good.
        unreadable_ = true;
        std::string why = file.error != 0 ? errorText(file.error) : "not a regular file";
        log.error("cannot read preferences file " + printable(path_) + ": " + why +
                  "; starting without saved values and leaving the file as it is");
        return {};
    }
    PreferencesFormat::ReadResult parsed = PreferencesFormat::read(file.content);
    if (!parsed.damages.empty()) {
        log.error(damageMessage(parsed.damages, parsed.values.size(), file.truncated));
        // Held until the first save, which must store it as a copy before it replaces the file.
        // Loading alone leaves the damaged file untouched.
        damagedContent_ = std::move(file.content);
        damagedOverLong_ = file.truncated;
    }
    return parsed.values;
}

// `damages` must not be empty, since the first entry is read without a check; load calls this only
// when there is damage.
std::string PreferencesFile::damageMessage(const std::vector<PreferencesFormat::Damage>& damages,
                                           std::size_t valuesRead, bool overLong) const {
    // "path:LINE: damaged preferences file: why; line LINE: why; ..." with the first line in the usual
    // "file:line" place; a file damaged all over names its first few lines.
    constexpr std::size_t kNamed = 10;
    std::string message = printable(path_) + ":" + std::to_string(damages.front().line) +
                          ": damaged preferences file: " + damages.front().reason;
    // The first damage is already in the message, so the loop adds up to nine more. With 13
    // damages, 10 are named and the text ends in "and 3 more damaged lines".
    for (std::size_t i = 1; i < damages.size() && i < kNamed; ++i) {
        message += "; line " + std::to_string(damages[i].line) + ": " + damages[i].reason;
    }
    if (damages.size() > kNamed) {
        message += "; and " + std::to_string(damages.size() - kNamed) + " more damaged lines";
    }
    if (overLong) {
        message +=
            " (the file is larger than " + std::to_string(kMaxFileBytes) + " bytes; only its start was read)";
    }
    return message + "; using the " + std::to_string(valuesRead) + " intact values and keeping a copy as " +
           printable(damagedCopyPath()) + " before the file is rewritten";
}

// The checks run in a fixed order: the lock first, then the reasons not to overwrite the file,
// then the copy of damaged content, and the replacement last. Each failure returns before the file
// at path_ is touched by a later step.
bool PreferencesFile::save(const PreferenceMap& values, Log& log) {
    if (lock_ == Lock::Pending) {
        if (auto failure = lockBeforeFirstSave(log)) {
            reportFailure(log, "cannot save preferences to " + printable(path_) + ": " + failure->step + " " +
                                   printable(failure->file) + ": " + errorText(failure->error) +
                                   "; the values stay in memory");
            return false;
        }
    }
    if (lock_ == Lock::HeldElsewhere) {
        // Reported as success, so the caller has no failed save to repeat at each flush.
        return true;  // kept in memory only, as said when the lock was found taken
    }
    if (unreadable_) {
        reportFailure(
            log, "not saving preferences: " + printable(path_) + " could not be read and is left as it is");
        return false;
    }
    if (damagedContent_) {
        if (auto failure = keepDamagedCopy(log)) {
            reportFailure(log, "cannot keep a copy of the damaged preferences file " + printable(path_) +
                                   ": " + failure->step + " " + printable(failure->file) + ": " +
                                   errorText(failure->error) +
                                   "; it is not replaced and the values stay in memory");
            return false;
        }
        log.info("kept a copy of the damaged preferences file as " + printable(damagedCopyPath()));
        // Dropped only after the copy is in place. If the copy fails, the next save starts with it
        // again; if only the replacement below fails, the copy is not made a second time.
        damagedContent_.reset();
    }
    if (auto failure = replaceFile(path_, PreferencesFormat::write(values))) {
        reportFailure(log, "cannot save preferences to " + printable(path_) + ": " + failure->step + " " +
                               printable(failure->file) + ": " + errorText(failure->error) +
                               "; the values stay in memory");
        return false;
    }
    if (failedSaves_ > 0) {
        log.info("saved preferences to " + printable(path_) + " again after " + std::to_string(failedSaves_) +
                 " failed attempts");
        // Starting again from zero lets a later run of failures be logged anew.
        failedSaves_ = 0;
    }
    return true;
}

std::optional<PreferencesFile::Failure> PreferencesFile::keepDamagedCopy(Log& log) {
    if (!damagedOverLong_) {
        return replaceFile(damagedCopyPath(), *damagedContent_);
    }
    // Only the start of an over-long file was read: a second name keeps all of it without reading it.
    auto failure = linkDamagedCopy();
    // These errors mean that the file system or the file allows no further link, so a retry would
    // not help and the part that was read is stored instead. Other errors are returned and fail
    // the save.
    if (failure && (failure->error == EPERM || failure->error == EOPNOTSUPP || failure->error == EMLINK)) {
        log.warning("cannot keep all of the damaged preferences file " + printable(path_) + " (" +
                    errorText(failure->error) + "); its first " + std::to_string(kMaxFileBytes) +
                    " bytes are kept");
        return replaceFile(damagedCopyPath(), *damagedContent_);
    }
    return failure;
}

std::optional<PreferencesFile::Failure> PreferencesFile::linkDamagedCopy() {
    const std::string temporary = temporaryFor(damagedCopyPath());
    // link refuses a name that exists, so the link is made under a temporary name first; the
    // rename can then replace an older damaged copy.
    if (int error = io_.link(path_, temporary)) {
        return Failure{"link", temporary, error};
    }
    if (int error = io_.rename(temporary, damagedCopyPath())) {
        io_.remove(temporary);
        return Failure{"rename", temporary, error};
    }
    const std::string folder = folderOf(path_);
    if (int error = io_.syncDirectory(folder)) {
        return Failure{"sync folder", folder, error};
    }
    return std::nullopt;
}

// writeTemporary syncs the data before the rename, so after a crash the target's name leads to the
// old content or the complete new one, not to a half-written file.
std::optional<PreferencesFile::Failure> PreferencesFile::replaceFile(const std::string& target,
                                                                     std::string_view content) {
    std::string temporary = temporaryFor(target);
    if (auto failure = writeTemporary(temporary, content)) {
        // The result of this removal is ignored so that the failure which caused it is the one
        // reported.
        io_.remove(temporary);
        return failure;
    }
    if (int error = io_.rename(temporary, target)) {
        io_.remove(temporary);
        return Failure{"rename", temporary, error};
    }
    // The new file is in place but may not survive a power loss yet; failing the save makes the next one
    // write it again.
    std::string folder = folderOf(target);
    if (int error = io_.syncDirectory(folder)) {
        return Failure{"sync folder", folder, error};
    }
    // Picks up folders whose sync failed in an earlier save. createDirectories is not called again
    // once the folder exists, so without this step their entries could stay unsynced while the
    // save reports success.
    return syncCreatedFolders();
}

std::optional<PreferencesFile::Failure> PreferencesFile::writeTemporary(const std::string& temporary,
                                                                        std::string_view content) {
    int handle = -1;
    int error = io_.createFile(temporary, handle);
    if (error == ENOENT) {
        std::string folder = folderOf(temporary);
        if ((error = createDirectories(folder)) != 0) {
            return Failure{"create folder", folder, error};
        }
        error = io_.createFile(temporary, handle);
    }
    if (error != 0) {
        return Failure{"create", temporary, error};
    }
    Failure failure{"write", temporary, io_.write(handle, content)};
    if (failure.error == 0) {
        failure = Failure{"sync", temporary, io_.syncFile(handle)};
    }
    // Runs whatever happened before, so the handle is released on failure too. The error of the
    // close is kept only when write and sync succeeded, which leaves the earliest cause in the
    // report.
    int closeError = io_.close(handle);
    if (failure.error == 0) {
        failure = Failure{"close", temporary, closeError};
    }
    return failure.error != 0 ? std::optional(failure) : std::nullopt;
}

// Creates the folder and its missing parents, syncing each parent so the new entry is durable.
int PreferencesFile::createDirectories(const std::string& folder) {
    int error = io_.createDirectory(folder);
    std::string parent = folderOf(folder);
    // With only "a" present, "a/b/c" first fails with ENOENT, the recursion creates "a/b" and
    // syncs "a", and then "a/b/c" is created and "a/b" synced. Comparing parent with folder stops
    // the recursion at "." and "/".
    if (error == ENOENT && parent != folder) {
        error = createDirectories(parent);
        if (error == 0) {
            error = io_.createDirectory(folder);
        }
    }
    // A folder that is already there, perhaps made by another process in the meantime, is as good
    // as one created here, and its parent is not queued for a sync.
    if (error == EEXIST) {
        return 0;
    }
    if (error != 0) {
        return error;
    }
    // Queued before the sync is tried, so that a failed sync leaves the parent on the list for the
    // next save.
    unsyncedFolders_.push_back(parent);
    auto failure = syncCreatedFolders();
    return failure ? failure->error : 0;
}

std::optional<PreferencesFile::Failure> PreferencesFile::syncCreatedFolders() {
    while (!unsyncedFolders_.empty()) {
        if (int error = io_.syncDirectory(unsyncedFolders_.back())) {
            return Failure{"sync folder", unsyncedFolders_.back(), error};
        }
        // Removed only after its sync succeeded; a failure above keeps this folder and those
        // before it in the list.
        unsyncedFolders_.pop_back();
    }
    return std::nullopt;
}

void PreferencesFile::reportFailure(Log& log, const std::string& message) {
    // Said once: a store that keeps failing is retried at every frame's end, and a disk that fails in
    // several ways would otherwise say so again with each.
    if (failedSaves_++ == 0) {
        log.error(message);
    }
}

}  // namespace engine
