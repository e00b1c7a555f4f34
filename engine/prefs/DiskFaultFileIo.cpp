/*
 * Parses a fault plan into rules and applies them to file calls on their way to the target. Each
 * overridden operation first asks next(), which counts the call and returns the error of a
 * matching rule, or 0 to let it through. A failed call does not reach the target, except that a
 * write still passes on half its data and a close still releases the handle.
 */
#include "engine/prefs/DiskFaultFileIo.h"

#include <cerrno>
#include <charconv>
#include <string_view>

namespace engine {
namespace {

// Operations and errno values are both held as int so that one lookup serves both tables;
// parseRule casts the operation back to its enum.
struct Named {
    std::string_view name;
    int value;
};

constexpr std::array<Named, 6> kOperations{{
    {"create", static_cast<int>(DiskFaultFileIo::Operation::Create)},
    {"write", static_cast<int>(DiskFaultFileIo::Operation::Write)},
    {"sync", static_cast<int>(DiskFaultFileIo::Operation::Sync)},
    {"close", static_cast<int>(DiskFaultFileIo::Operation::Close)},
    {"rename", static_cast<int>(DiskFaultFileIo::Operation::Rename)},
    {"syncdir", static_cast<int>(DiskFaultFileIo::Operation::SyncDirectory)},
}};

constexpr std::array<Named, 5> kErrors{{
    {"ENOSPC", ENOSPC},
    {"EIO", EIO},
    {"EDQUOT", EDQUOT},
    {"EROFS", EROFS},
    {"EACCES", EACCES},
}};

template <std::size_t N>
std::optional<int> lookup(const std::array<Named, N>& table, std::string_view name) {
    for (const Named& entry : table) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::optional<long> parseCount(std::string_view text) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number of at least 1: "3x" stops short of the end, "0" and "-2"
    // are too small, and a value too large for long sets ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

std::optional<DiskFaultFileIo::Rule> parseRule(std::string_view text) {
    const auto equals = text.find('=');
    const auto at = text.find('@');
    // The order check also keeps the length at - equals - 1 below from wrapping around.
    if (equals == std::string_view::npos || at == std::string_view::npos || at < equals) {
        return std::nullopt;
    }
    const auto operation = lookup(kOperations, text.substr(0, equals));
    const auto error = lookup(kErrors, text.substr(equals + 1, at - equals - 1));
    std::string_view range = text.substr(at + 1);
    const auto dash = range.find('-');
    const auto first = parseCount(range.substr(0, dash));
    if (!operation || !error || !first) {
        return std::nullopt;
    }
    // Starts as a single call, so "@12" gives first 12 and last 12. A dash then opens the range:
    // "@3-" leaves last empty for no end, "@3-10" sets it to 10, and "@10-3" is rejected.
    DiskFaultFileIo::Rule rule{static_cast<DiskFaultFileIo::Operation>(*operation), *error, *first, *first};
    if (dash != std::string_view::npos) {
        rule.last.reset();
        if (dash + 1 < range.size()) {
            rule.last = parseCount(range.substr(dash + 1));
            if (!rule.last || *rule.last < rule.first) {
                return std::nullopt;
            }
        }
    }
    return rule;
}

}  // namespace

std::optional<std::vector<DiskFaultFileIo::Rule>> DiskFaultFileIo::parse(const std::string& plan,
                                                                         std::string& error) {
    std::vector<Rule> rules;
    std::string_view rest = plan;
    while (true) {
        const auto comma = rest.find(',');
        // With no comma left, substr takes all that remains. An empty plan or a trailing comma
        // therefore yields an empty rule, which is malformed.
        const std::string_view text = rest.substr(0, comma);
        auto rule = parseRule(text);
        if (!rule) {
            error = "malformed disk fault rule '" + std::string(text) +
                    "' (expected OPERATION=ERROR@FIRST[-[LAST]], e.g. write=ENOSPC@3-10)";
            return std::nullopt;
        }
        rules.push_back(*rule);
        // Must come before remove_prefix: npos + 1 wraps to 0, so the last rule would be parsed
        // again without end.
        if (comma == std::string_view::npos) {
            return rules;
        }
        rest.remove_prefix(comma + 1);
    }
}

DiskFaultFileIo::DiskFaultFileIo(FileIo& target, std::vector<Rule> rules)
    : ForwardingFileIo(target), rules_(std::move(rules)) {}

// Each operation has its own count, which also grows on calls that fail, so a range such as 3-10
// runs out and call 11 goes through. Rules are tried in plan order and the first match decides the
// error. Call it exactly once per operation, or the numbering shifts.
int DiskFaultFileIo::next(Operation operation) {
    const long call = ++calls_[static_cast<std::size_t>(operation)];
    for (const Rule& rule : rules_) {
        if (rule.operation == operation && call >= rule.first && (!rule.last || call <= *rule.last)) {
            failures_ += 1;
            return rule.error;
        }
    }
    return 0;
}

int DiskFaultFileIo::createFile(const std::string& path, int& handle) {
    // On a planned failure `handle` stays unset and an existing file is not emptied.
    if (int error = next(Operation::Create)) {
        return error;
    }
    return target().createFile(path, handle);
}

int DiskFaultFileIo::write(int handle, std::string_view data) {
    if (int error = next(Operation::Write)) {
        // The half is rounded down: 5 bytes store 2, and 1 byte stores none. The target's own
        // result is dropped because the planned error is returned either way.
        target().write(handle, data.substr(0, data.size() / 2));
        return error;
    }
    return target().write(handle, data);
}

int DiskFaultFileIo::syncFile(int handle) {
    if (int error = next(Operation::Sync)) {
        return error;
    }
    return target().syncFile(handle);
}

int DiskFaultFileIo::close(int handle) {
    // The handle is released whatever the outcome, as the real close does.
    const int error = next(Operation::Close);
    const int closed = target().close(handle);
    // A planned error takes precedence over one from the target.
    return error != 0 ? error : closed;
}

int DiskFaultFileIo::rename(const std::string& from, const std::string& to) {
    if (int error = next(Operation::Rename)) {
        return error;
    }
    return target().rename(from, to);
}

int DiskFaultFileIo::syncDirectory(const std::string& path) {
    if (int error = next(Operation::SyncDirectory)) {
        return error;
    }
    return target().syncDirectory(path);
}

}  // namespace engine
