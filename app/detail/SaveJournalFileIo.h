#pragma once

#include <map>
#include <string>

#include "engine/prefs/ForwardingFileIo.h"

namespace app {

// Keeps a copy of every content the preferences store is about to write to its file: before the data goes
// to the temporary file of a save, it is written and synced as "<folder>/NNNNNN.txt" (numbered from 000001).
// The kill test compares what a killed session left on disk with these: the file must be one of them, or the
// file from before the session.
class SaveJournalFileIo : public engine::ForwardingFileIo {
  public:
    // `target` must outlive this object.
    SaveJournalFileIo(engine::FileIo& target, std::string preferencesPath, std::string folder);

    int createFile(const std::string& path, int& handle) override;
    int write(int handle, std::string_view data) override;
    int close(int handle) override;

  private:
    void record(std::string_view content);

    std::string preferencesPath_;
    std::string folder_;
    std::map<int, bool> journaled_;  // open handles: whether each is the preferences' temporary file
    int entries_ = 0;
};

}  // namespace app
