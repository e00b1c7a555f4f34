#pragma once

#include <optional>
#include <string>
#include <variant>

namespace app {

// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool dumpPrefs = false;
    bool verbose = false;  // the diagnostic log's information lines on stderr too
    std::optional<std::string> prefsPath;
    std::optional<std::string> dataDir;
    std::optional<std::string> adsConfig;
    std::optional<std::string> logFile;
    std::optional<std::string> scriptFile;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> windowSize;  // "WIDTHxHEIGHT" in pixels
    std::optional<std::string> soakSeed;
    std::optional<std::string> soakMinutes;
    std::optional<std::string> adsJournal;
    std::optional<std::string> daily;      // "YYYY-MM-DD": play that day's generated level
    std::optional<std::string> dailySeed;  // play the generated level of this seed
};

struct OptionsError {
    std::string message;
};

// Parses the flags (argv[0] excluded). Flags take their value as the next argument or after '='.
std::variant<Options, OptionsError> parseOptions(int argc, const char* const* argv);
const char* usageText();

}  // namespace app
