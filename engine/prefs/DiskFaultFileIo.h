#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/ForwardingFileIo.h"

namespace engine {

// Fails chosen calls of the file operations the preferences store makes, as a full or failing disk would,
// so a real session can be played on a disk that misbehaves. A plan is a comma-separated list of rules
// OPERATION=ERROR@FIRST[-[LAST]]: the FIRST-th to LAST-th calls of that operation fail (1-based; "-" alone
// after FIRST: every call from then on). OPERATION is create, write, sync, close, rename or syncdir; ERROR
// is ENOSPC, EIO, EDQUOT, EROFS or EACCES. A failing write stores half of its data first, as a disk that
// fills up part way does. Calls that no rule fails go to the target.
//
//   write=ENOSPC@3-10,rename=EIO@12   the 3rd to 10th writes and the 12th rename fail
class DiskFaultFileIo : public ForwardingFileIo {
  public:
    enum class Operation { Create, Write, Sync, Close, Rename, SyncDirectory, Count };
    struct Rule {
        Operation operation = Operation::Write;
        int error = 0;
        long first = 1;
        std::optional<long> last;  // nothing: no end
    };

    // The rules of `plan`, or a message naming the rule that is malformed.
    static std::optional<std::vector<Rule>> parse(const std::string& plan, std::string& error);

    // `target` must outlive this object.
    DiskFaultFileIo(FileIo& target, std::vector<Rule> rules);

    // How many calls failed so far.
    long failures() const { return failures_; }

    int createFile(const std::string& path, int& handle) override;
    int write(int handle, std::string_view data) override;
    int syncFile(int handle) override;
    int close(int handle) override;
    int rename(const std::string& from, const std::string& to) override;
    int syncDirectory(const std::string& path) override;

  private:
    // The error this call of `operation` fails with, or 0.
    int next(Operation operation);

    std::vector<Rule> rules_;
    std::array<long, static_cast<std::size_t>(Operation::Count)> calls_{};
    long failures_ = 0;
};

}  // namespace engine
