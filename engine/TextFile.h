#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

class TextFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a data file from outside (scene, configuration, script) whole. Only a regular file is read: a
// directory, a device or a named pipe is refused without blocking; a file larger than `maxBytes` or one
// holding a NUL byte is refused too. The error message starts with the path and says why in words.
std::string readTextFile(const std::string& path, std::size_t maxBytes);

// "line L, column C" of the byte at offset `byte` of `text` (both counted from 1), for messages.
std::string lineAndColumn(const std::string& text, std::size_t byte);

}  // namespace engine
