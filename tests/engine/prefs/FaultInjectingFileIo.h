#pragma once

#include <string>
#include <vector>

#include "engine/prefs/FileIo.h"

namespace curbside_test {

// Passes every call on to another FileIo and numbers them from 0. One call can be made to fail (EIO, doing
// nothing), or the sequence can be cut at a call: that call and all later ones do nothing and fail, as if
// the process had died there. A write at the cut lands half of its data first.
class FaultInjectingFileIo : public engine::FileIo {
  public:
    explicit FaultInjectingFileIo(engine::FileIo& target) : target_(target) {}

    // Counts from 0 again with no fault set.
    void reset();
    void failCall(int index) { failAt_ = index; }
    void cutAtCall(int index) { cutAt_ = index; }
    int calls() const { return calls_; }
    // "createFile", "write", ... in call order, to name the step a failing case stopped at.
    const std::vector<std::string>& callNames() const { return names_; }

    ReadResult readFile(const std::string& path, std::size_t maxBytes) override;
    int createFile(const std::string& path, int& handle) override;
    int write(int handle, std::string_view data) override;
    int syncFile(int handle) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int syncDirectory(const std::string& path) override;
    int remove(const std::string& path) override;
    int createDirectory(const std::string& path) override;
    int lockFile(const std::string& path, int& handle) override;
    int link(const std::string& from, const std::string& to) override;
    std::vector<std::string> listFolder(const std::string& path) override;

  private:
    enum class Verdict { Pass, Fail, Cut };
    Verdict next(const char* name);

    engine::FileIo& target_;
    int calls_ = 0;
    int failAt_ = -1;
    int cutAt_ = -1;
    std::vector<std::string> names_;
};

}  // namespace curbside_test
