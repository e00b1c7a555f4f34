/*
 * Forwards every file operation to another FileIo and copies the data written to one chosen path
 * on the way. Creating a file tags its handle, writing looks the tag up, and closing drops it.
 */
#include "app/SaveJournalFileIo.h"

#include <cstdio>

namespace app {

// The path is later compared as plain text, so it must be spelled just as the preferences store
// spells it.
SaveJournalFileIo::SaveJournalFileIo(engine::FileIo& target, std::string preferencesPath, std::string folder)
    : target_(target), temporaryPath_(std::move(preferencesPath) + ".tmp"), folder_(std::move(folder)) {}

void SaveJournalFileIo::record(std::string_view content) {
    char name[32];
    std::snprintf(name, sizeof name, "/%06d.txt", ++entries_);
    const std::string path = folder_ + name;
    int handle = -1;
    // Through the real file system: the journal must be on disk before the save it records begins.
    engine::FileIo disk;
    // When the entry cannot be created it is skipped, its number stays used, and the save itself
    // still goes on.
    if (disk.createFile(path, handle) == 0) {
        disk.write(handle, content);
        disk.syncFile(handle);
        disk.close(handle);
    }
}

engine::FileIo::ReadResult SaveJournalFileIo::readFile(const std::string& path, std::size_t maxBytes) {
    return target_.readFile(path, maxBytes);
}

int SaveJournalFileIo::createFile(const std::string& path, int& handle) {
    const int error = target_.createFile(path, handle);
    if (error == 0) {
        // Assigning replaces any tag left under a handle number that is used again.
        journaled_[handle] = path == temporaryPath_;
    }
    return error;
}

int SaveJournalFileIo::write(int handle, std::string_view data) {
    if (journaled_[handle]) {
        // Each write call makes its own entry, so an entry holds a whole file only if the store
        // writes it in one call.
        record(data);
    }
    return target_.write(handle, data);
}

int SaveJournalFileIo::syncFile(int handle) {
    return target_.syncFile(handle);
}

int SaveJournalFileIo::close(int handle) {
    journaled_.erase(handle);
    return target_.close(handle);
}

int SaveJournalFileIo::rename(const std::string& from, const std::string& to) {
    return target_.rename(from, to);
}

int SaveJournalFileIo::syncDirectory(const std::string& path) {
    return target_.syncDirectory(path);
}

int SaveJournalFileIo::remove(const std::string& path) {
    return target_.remove(path);
}

int SaveJournalFileIo::createDirectory(const std::string& path) {
    return target_.createDirectory(path);
}

}  // namespace app
