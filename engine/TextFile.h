#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a data file from outside (scene, configuration, script) whole. Only a regular file is read: a
// directory, a device or a named pipe is refused without blocking; a file larger than `maxBytes` or one
// holding a NUL byte is refused too. The error message starts with the path and says why in words.
std::string readTextFile(const std::string& path, std::size_t maxBytes);

// Why the game must not write a file of its own (a log, a journal, a screenshot) at `path`, in words, or
// nothing when it may: a folder, a named pipe, a device or a socket is there, the folder that would hold it
// does not exist, or it is the same file as one of `kept` (the preferences file). It only looks, so a named
// pipe cannot block it, and it writes nothing.
std::optional<std::string> outputPathProblem(const std::string& path, const std::vector<std::string>& kept);

// Writes `content` to a temporary file of a name no other process uses in the folder of `path`, then renames
// it over `path`: the file holds its old content or all of the new, never a part. Returns why it failed.
std::optional<std::string> replaceFileContent(const std::string& path, std::string_view content);

// As readTextFile, but nothing when no file is at the path (a link that points nowhere included); anything
// else there that cannot be read (a loop of links, a directory, a pipe) is an error as above.
std::optional<std::string> readTextFileIfPresent(const std::string& path, std::size_t maxBytes);

// "line L, column C" of the byte at offset `byte` of `text` (both counted from 1), for messages.
std::string lineAndColumn(const std::string& text, std::size_t byte);

}  // namespace engine
