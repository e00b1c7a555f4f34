/*
 * Passes each logged line through the private write(), which offers it to three independent sinks:
 * the kept list, an echo stream and the file. The public calls differ in the prefix and stream
 * they hand over. Searches look at the kept list alone, so they miss lines logged while keeping
 * was off.
 */
#include "engine/Log.h"

#include <iostream>

namespace engine {

void Log::info(std::string_view line) {
    write("", line, infoEcho_);
}

void Log::info(std::string_view text, std::string_view detail) {
    write("", text, infoEcho_, detail);
}

void Log::warning(std::string_view line) {
    write("warning: ", line, &std::cerr);
}

void Log::error(std::string_view line) {
    write("error: ", line, &std::cerr);
}

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::app);
    return static_cast<bool>(file_);
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Matches whole lines, prefix included: warning("x") is counted by "warning: x", not by "x".
int Log::count(std::string_view line) const {
    int n = 0;
    for (const auto& l : lines_) {
        n += (l == line) ? 1 : 0;
    }
    return n;
}

void Log::write(std::string_view prefix, std::string_view line, std::ostream* echo, std::string_view detail) {
    if (keep_) {
        lines_.emplace_back(std::string(prefix) + std::string(line) + std::string(detail));
    }
    if (echo_ && echo) {
        *echo << prefix << line << detail << '\n';
    }
    if (file_) {
        file_ << prefix << line << detail << '\n';
        // Flushing per line keeps a crash from losing lines still in the stream's buffer.
        file_.flush();
    }
}

}  // namespace engine
