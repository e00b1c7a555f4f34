/*
 * Turns the command line into an Options value or into one error message. Two tables tie each
 * flag's spelling to a member of Options, and one loop looks every argument up in both, so a new
 * flag needs a member, a table row and a line in the usage text. Values are kept as text here;
 * turning them into numbers or sizes is left to whoever uses them.
 */
#include "app/Options.h"

#include <array>
#include <string_view>

#include "engine/Printable.h"

namespace app {
namespace {

// The pointer to member lets a single loop store the value of any flag in its own field.
struct ValueFlag {
    std::string_view name;
    std::optional<std::string> Options::*member;
};

// The array size must equal the number of rows. A larger size would compile and leave rows with an
// empty name and a null member, which an empty argument would match.
constexpr std::array<ValueFlag, 12> kValueFlags{{
    {"--prefs", &Options::prefsPath},
    {"--data", &Options::dataDir},
    {"--ads-config", &Options::adsConfig},
    {"--log", &Options::logFile},
    {"--script", &Options::scriptFile},
    {"--screenshot", &Options::screenshotFile},
    {"--window", &Options::windowSize},
    {"--soak", &Options::soakSeed},
    {"--soak-minutes", &Options::soakMinutes},
    {"--ads-journal", &Options::adsJournal},
    {"--daily", &Options::daily},
    {"--daily-seed", &Options::dailySeed},
}};

struct SwitchFlag {
    std::string_view name;
    bool Options::*member;
};

// Two spellings may share a member, as --help and -h do.
constexpr std::array<SwitchFlag, 6> kSwitches{{
    {"--help", &Options::help},
    {"--version", &Options::version},
    {"-h", &Options::help},
    {"--headless", &Options::headless},
    {"--dump-prefs", &Options::dumpPrefs},
    {"--verbose", &Options::verbose},
}};

}  // namespace

const char* usageText() {
    return "usage: curbside [options]\n"
           "  --headless          run without a window or sound, on fixed 1/60 s frames, as fast as "
           "possible;\n"
           "                      without --script it plays a short demo\n"
           "  --script FILE       play a scripted session (one command a line)\n"
           "  --prefs PATH        preferences file (default: the per-user data folder)\n"
           "  --data DIR          game data folder (scenes and configuration)\n"
           "  --ads-config FILE   ad networks configuration\n"
           "  --log FILE          write the diagnostic log to FILE\n"
           "  --verbose           also print the diagnostic log on stderr (warnings and errors always are)\n"
           "  --dump-prefs        print the preferences as sorted key=value lines at exit\n"
           "  --screenshot FILE   window mode: write a PNG of the frame after the script ends\n"
           "  --window WxH        window mode: open the window WIDTH x HEIGHT pixels (default 1280x720)\n"
           "  --ads-journal FILE  write the ad networks' journal of SDK calls to FILE at exit\n"
           "  --version           print the version\n"
           "  --daily YYYY-MM-DD  headless: the autopilot plays that day's generated level (UTC dates)\n"
           "  --daily-seed N      headless: the autopilot plays the generated level of seed N\n"
           "  --soak SEED         headless: a seeded random player plays (same seed, same session)\n"
           "  --soak-minutes M    how many simulated minutes the soak player plays (default 10)\n"
           "  --help              show this text\n"
           "exit status: 0 done, 2 bad flags, script syntax or data files, 3 a script command that failed\n";
}

// Stops at the first bad argument and returns only its message. A flag given twice keeps the later
// value.
std::variant<Options, OptionsError> parseOptions(int argc, const char* const* argv) {
    Options options;
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Splits at the first '=', so "--prefs=a=b" gives the name "--prefs" and the value "a=b".
        // Without the leading "--" nothing is split: "-h=1" stays whole and ends as an unknown
        // option.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        bool known = false;
        for (const auto& flag : kSwitches) {
            if (arg == flag.name) {
                if (hasValue) {
                    return OptionsError{"curbside: " + engine::printable(arg) + " takes no value"};
                }
                options.*flag.member = true;
                known = true;
            }
        }
        for (const auto& flag : kValueFlags) {
            if (arg == flag.name) {
                // Without '=', the next argument is consumed as the value, whatever it looks like,
                // and the index moves past it.
                if (!hasValue) {
                    if (i + 1 >= argc) {
                        return OptionsError{"curbside: " + std::string(arg) + " needs a value"};
                    }
                    value = argv[++i];
                }
                // Catches both "--log=" and an empty next argument.
                if (value.empty()) {
                    return OptionsError{"curbside: " + std::string(arg) + " needs a non-empty value"};
                }
                options.*flag.member = std::string(value);
                known = true;
            }
        }
        if (!known) {
            // Quotes argv[i] and not arg, so the message shows the part after '=' too. The index
            // still points at this argument, because only a known flag moves it.
            return OptionsError{"curbside: unknown option '" + engine::printable(argv[i]) + "' (see --help)"};
        }
    }
    return options;
}

}  // namespace app
