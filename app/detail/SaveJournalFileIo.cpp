/*
 * Forwards file calls to the target and first copies what goes to the preferences' temporary file
 * into numbered files. createFile marks each new handle by its path, write looks the mark up and
 * close drops it.
 */
#include "app/detail/SaveJournalFileIo.h"

#include <cstdio>

#include "engine/prefs/PreferencesFile.h"

namespace app {

SaveJournalFileIo::SaveJournalFileIo(engine::FileIo& target, std::string preferencesPath, std::string folder)
    : ForwardingFileIo(target), preferencesPath_(std::move(preferencesPath)), folder_(std::move(folder)) {}

void SaveJournalFileIo::record(std::string_view content) {
    char name[32];
    // Counted up before use, so the first entry is 000001; a number is used up even when its file
    // cannot be created.
    std::snprintf(name, sizeof name, "/%06d.txt", ++entries_);
    const std::string path = folder_ + name;
    int handle = -1;
    // Through the real file system: the journal must be on disk before the save it records begins.
    engine::FileIo disk;
    if (disk.createFile(path, handle) == 0) {
        disk.write(handle, content);
        disk.syncFile(handle);
        disk.close(handle);
    }
}

int SaveJournalFileIo::createFile(const std::string& path, int& handle) {
    const int error = target().createFile(path, handle);
    if (error == 0) {
        journaled_[handle] = engine::PreferencesFile::isTemporaryOf(path, preferencesPath_);
    }
    return error;
}

int SaveJournalFileIo::write(int handle, std::string_view data) {
    // A handle without a mark reads as false and is written without a copy.
    if (journaled_[handle]) {
        record(data);
    }
    return target().write(handle, data);
}

int SaveJournalFileIo::close(int handle) {
    journaled_.erase(handle);
    return target().close(handle);
}

}  // namespace app
