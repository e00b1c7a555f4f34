#include "engine/scenefile/JsonReader.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

struct TooDeep {
    std::size_t position;
};

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

nlohmann::json parseJson(const std::string& text, const std::string& label, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        throw JsonError(label + ": file is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Depth is checked on the text itself first: the parser never sees anything deeper.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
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
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        const std::size_t at = e.byte == 0 ? 0 : e.byte - 1;
        std::string what = e.what();
        const auto colon = what.rfind(": ");
        throw JsonError(label + ": " + lineAndColumn(text, at) + ": invalid JSON" +
                        (colon == std::string::npos ? "" : what.substr(colon)));
    }
}

nlohmann::json readJsonFile(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw JsonError(path + ": cannot open file");
    }
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0) {
        throw JsonError(path + ": cannot read file");
    }
    if (static_cast<std::size_t>(size) > maxBytes) {
        throw JsonError(path + ": file is larger than " + std::to_string(maxBytes) + " bytes");
    }
    in.seekg(0);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    return parseJson(text, path, maxBytes);
}

}  // namespace engine
