#pragma once

#include <map>
#include <string>

#include "engine/prefs/FileIo.h"

namespace app {

// Keeps a copy of every content the preferences store is about to write to its file: before the data goes
// to "<file>.tmp", it is written and synced as "<folder>/NNNNNN.txt" (numbered from 000001). The kill test
// compares what a killed session left on disk with these: the file must be one of them, or the file from
// before the session.
class SaveJournalFileIo : public engine::FileIo {
  public:
    // `target` must outlive this object.
    SaveJournalFileIo(engine::FileIo& target, std::string preferencesPath, std::string folder);

    ReadResult readFile(const std::string& path, std::size_t maxBytes) override;
    int createFile(const std::string& path, int& handle) override;
    int write(int handle, std::string_view data) override;
    int syncFile(int handle) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int syncDirectory(const std::string& path) override;
    int remove(const std::string& path) override;
    int createDirectory(const std::string& path) override;

  private:
    void record(std::string_view content);

    engine::FileIo& target_;
    std::string temporaryPath_;
    std::string folder_;
    std::map<int, bool> journaled_;  // open handles: whether each is the preferences' temporary file
    int entries_ = 0;
};

}  // namespace app
