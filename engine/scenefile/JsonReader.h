#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Reading JSON from outside: the size is capped and nesting deeper than kMaxJsonDepth is refused while
// parsing, before any value is copied (copying or dumping deeply nested values recurses without bound).
inline constexpr int kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonBytes = 16u * 1024u * 1024u;

class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the members of a parsed document were written, so that a message can name a member's place without
// quoting its name (which may be anything, a secret included).
class JsonPlaces {
  public:
    // "line L, column C" of the name of the member at `pointer` (a JSON pointer such as "/sandbox/seed"), or
    // "" when there is none.
    std::string of(const std::string& pointer) const;
    // The pointer of member `name` of the object at `parent`.
    static std::string member(const std::string& parent, const std::string& name);

  private:
    friend class DomReader;
    std::string text_;
    std::map<std::string, std::size_t> offsets_;
};

struct JsonDocument {
    nlohmann::json value;
    JsonPlaces places;
    // One line each, naming the file and the place: a name given twice in one object (the later value is
    // the one read).
    std::vector<std::string> warnings;
};

// Parses `text`; the error message starts with `label` and names line and column.
nlohmann::json parseJson(const std::string& text, const std::string& label,
                         std::size_t maxBytes = kMaxJsonBytes);
// As parseJson, with the warnings and, when `withPlaces`, the places of the members.
JsonDocument parseJsonDocument(const std::string& text, const std::string& label, bool withPlaces,
                               std::size_t maxBytes = kMaxJsonBytes);
// Reads and parses a file; a missing or unreadable file is a JsonError naming it.
nlohmann::json readJsonFile(const std::string& path, std::size_t maxBytes = kMaxJsonBytes);
JsonDocument readJsonDocument(const std::string& path, bool withPlaces, std::size_t maxBytes = kMaxJsonBytes);

}  // namespace engine
