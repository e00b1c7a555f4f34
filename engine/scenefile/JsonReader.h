#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

// Reading JSON from outside: the size is capped and nesting deeper than kMaxJsonDepth is refused while
// parsing, before any value is copied (copying or dumping deeply nested values recurses without bound).
inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonBytes = 16u * 1024u * 1024u;

class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses `text`; the error message starts with `label` and names line and column.
nlohmann::json parseJson(const std::string& text, const std::string& label,
                         std::size_t maxBytes = kMaxJsonBytes);
// Reads and parses a file; a missing or unreadable file is a JsonError naming it.
nlohmann::json readJsonFile(const std::string& path, std::size_t maxBytes = kMaxJsonBytes);

}  // namespace engine
