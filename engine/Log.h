#pragma once

#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Diagnostic log: every line goes to the log file when one is set. Tests read the lines back through
// `lines()`. Three levels: info (what happened), warning (something is wrong with data or the machine, and
// the game carries on without it; prefixed "warning: "), error ("error: "). Warnings and errors are also
// echoed on stderr (unless muted); info lines only on the stream `setInfoEcho` names, if any (stderr for
// --verbose, the console's information channel in the browser), so a normal run's terminal stays quiet.
class Log {
  public:
    void info(std::string_view line);
    // The line `text` followed by `detail`, written without joining them into a new string (a line that
    // names what changed, written while the game plays, allocates nothing).
    void info(std::string_view text, std::string_view detail);
    void warning(std::string_view line);
    void error(std::string_view line);

    // Appends to the file from now on. Returns false when it cannot be opened; the caller says so.
    bool openFile(const std::string& path);
    void setEchoToStderr(bool echo) { echo_ = echo; }
    void setInfoEcho(std::ostream* stream) { infoEcho_ = stream; }
    void setKeepLines(bool keep) { keep_ = keep; }

    const std::vector<std::string>& lines() const { return lines_; }
    void clearLines() { lines_.clear(); }
    bool contains(std::string_view text) const;
    int count(std::string_view line) const;

  private:
    void write(std::string_view prefix, std::string_view line, std::ostream* echo,
               std::string_view detail = {});

    std::ofstream file_;
    bool echo_ = true;
    std::ostream* infoEcho_ = nullptr;
    bool keep_ = false;
    std::vector<std::string> lines_;
};

}  // namespace engine
