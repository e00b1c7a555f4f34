/*
 * Stands in front of another file layer, `target_`, and makes chosen calls fail, so that code
 * which saves files can be tested against errors and crashes. Each operation asks `next` for a
 * verdict, which numbers and records the call, and then passes it on or reports a failure.
 */
#include "FaultInjectingFileIo.h"

#include <cerrno>

namespace curbside_test {

void FaultInjectingFileIo::reset() {
    calls_ = 0;
    // Calls are numbered from 0, so -1 matches none.
    failAt_ = -1;
    cutAt_ = -1;
    names_.clear();
}

FaultInjectingFileIo::Verdict FaultInjectingFileIo::next(const char* name) {
    int index = calls_++;
    names_.emplace_back(name);
    // A cut lasts: with `cutAt_` at 3, calls 0 to 2 can pass and 3 and later are all cut.
    // `failAt_` hits a single call, and the cut wins if both apply.
    if (cutAt_ >= 0 && index >= cutAt_) {
        return Verdict::Cut;
    }
    return index == failAt_ ? Verdict::Fail : Verdict::Pass;
}

engine::FileIo::ReadResult FaultInjectingFileIo::readFile(const std::string& path, std::size_t maxBytes) {
    if (next("readFile") != Verdict::Pass) {
        return ReadResult{EIO, true, false, {}};
    }
    return target_.readFile(path, maxBytes);
}

int FaultInjectingFileIo::createFile(const std::string& path, int& handle) {
    return next("createFile") == Verdict::Pass ? target_.createFile(path, handle) : EIO;
}

int FaultInjectingFileIo::write(int handle, std::string_view data) {
    Verdict verdict = next("write");
    // `next` has already counted this call, so its number is `calls_ - 1`. Only the write at the
    // cut itself leaves half its data behind, 5 bytes of 10; later ones write nothing.
    if (verdict == Verdict::Cut && calls_ - 1 == cutAt_) {
        target_.write(handle, data.substr(0, data.size() / 2));
    }
    return verdict == Verdict::Pass ? target_.write(handle, data) : EIO;
}

int FaultInjectingFileIo::syncFile(int handle) {
    return next("syncFile") == Verdict::Pass ? target_.syncFile(handle) : EIO;
}

int FaultInjectingFileIo::close(int handle) {
    // A failed close still releases the handle; a cut one leaves it to the crash.
    Verdict verdict = next("close");
    if (verdict == Verdict::Cut) {
        return EIO;
    }
    int error = target_.close(handle);
    return verdict == Verdict::Fail ? EIO : error;
}

int FaultInjectingFileIo::rename(const std::string& from, const std::string& to) {
    return next("rename") == Verdict::Pass ? target_.rename(from, to) : EIO;
}

int FaultInjectingFileIo::syncDirectory(const std::string& path) {
    return next("syncDirectory") == Verdict::Pass ? target_.syncDirectory(path) : EIO;
}

int FaultInjectingFileIo::remove(const std::string& path) {
    return next("remove") == Verdict::Pass ? target_.remove(path) : EIO;
}

int FaultInjectingFileIo::createDirectory(const std::string& path) {
    return next("createDirectory") == Verdict::Pass ? target_.createDirectory(path) : EIO;
}

int FaultInjectingFileIo::lockFile(const std::string& path, int& handle) {
    return next("lockFile") == Verdict::Pass ? target_.lockFile(path, handle) : EIO;
}

int FaultInjectingFileIo::link(const std::string& from, const std::string& to) {
    return next("link") == Verdict::Pass ? target_.link(from, to) : EIO;
}

std::vector<std::string> FaultInjectingFileIo::listFolder(const std::string& path) {
    // There is no error code here, so a failure looks like an empty folder.
    return next("listFolder") == Verdict::Pass ? target_.listFolder(path) : std::vector<std::string>{};
}

}  // namespace curbside_test
