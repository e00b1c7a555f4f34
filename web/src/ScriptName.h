#pragma once

#include <string_view>

namespace web {

// Whether `name` may name a script in the data folder: a plain file name (letters, digits, '.', '-', '_'),
// not "." or "..", so that the page address cannot reach outside the folder.
inline bool isScriptName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace web
