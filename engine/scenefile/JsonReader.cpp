#include "engine/scenefile/JsonReader.h"

#include "engine/TextFile.h"

namespace engine {
namespace {

// Why the library stopped, in words. Its own message ends with the text last read, which may be part of a
// string (a key, a secret) or a whole line of it: that part is never passed on.
std::string reasonOf(const nlohmann::json::exception& e) {
    if (e.id == 406) {
        return "number outside the range of a double";
    }
    const std::string what = e.what();
    const auto start = what.find("syntax error");
    if (start == std::string::npos) {
        return "invalid JSON";
    }
    return "invalid JSON: " + what.substr(start, what.find("; last read", start) - start);
}

// Builds the value as the library's own reader does, but keeps where and why it stopped instead of throwing
// an exception whose message quotes the input.
class DomReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
  public:
    explicit DomReader(nlohmann::json& root) : json_sax_dom_parser(root, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& e) {
        failed = true;
        reason = reasonOf(e);
        // The position is just past the last token read. A number out of range is named where it starts;
        // any other error where the reader stopped.
        const std::size_t length = e.id == 406 ? lastToken.size() : 1;
        at = position >= length ? position - length : 0;
        return false;
    }

    bool failed = false;
    std::size_t at = 0;
    std::string reason;
};

// Depth is checked on the text itself first: the parser never sees anything deeper. NUL bytes are refused
// here too, since the parser takes one for the end of the input and would ignore everything after it.
void checkText(const std::string& text, const std::string& label) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            throw JsonError(label + ": " + lineAndColumn(text, i) + ": NUL byte (not a text file)");
        }
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                throw JsonError(label + ": " + lineAndColumn(text, i) + ": nesting deeper than " +
                                std::to_string(kMaxJsonDepth) + " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

nlohmann::json parseJson(const std::string& text, const std::string& label, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        throw JsonError(label + ": file is larger than " + std::to_string(maxBytes) + " bytes");
    }
    checkText(text, label);
    nlohmann::json value;
    DomReader reader(value);
    try {
        nlohmann::json::sax_parse(text, &reader);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(label + ": " + reasonOf(e));
    }
    if (reader.failed) {
        throw JsonError(label + ": " + lineAndColumn(text, reader.at) + ": " + reader.reason);
    }
    return value;
}

nlohmann::json readJsonFile(const std::string& path, std::size_t maxBytes) {
    std::string text;
    try {
        text = readTextFile(path, maxBytes);
    } catch (const TextFileError& e) {
        throw JsonError(e.what());
    }
    return parseJson(text, path, maxBytes);
}

}  // namespace engine
