/*
 * Turns the text of a script into a list of commands, one for each line that is not blank or a
 * comment. Each line is cut at '#', trimmed and split into a first word and the rest, and the
 * first word decides how the rest is checked. Any mistake throws a ScriptError through fail, so a
 * caller gets either the complete list or none. Names of buttons and objects are checked for form
 * only; whether they exist is found out when the command runs.
 */
#include "app/Script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/Printable.h"
#include "game/autopilot/Autopilot.h"

namespace app {
namespace {

// The carriage return counts as blank, so scripts with Windows line ends parse alike: "  wait 2\r"
// becomes "wait 2".
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A word of the script, as a message quotes it.
std::string quoted(std::string_view word) {
    // Appended, not prepended: GCC 12 warns falsely of an overlapping copy in `"'" + std::string`.
    std::string text = "'";
    text += engine::printable(word);
    text += '\'';
    return text;
}

// Never returns, so code after a failed check can rely on the check having passed.
[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw ScriptError(engine::printable(file) + ":" + std::to_string(line) + ": " + what);
}

// The whole word must be a number: "2s" stops early and is refused, and an empty word, as from a
// bare "wait", is refused too. The finite test is there because from_chars also reads "inf" and
// "nan".
float parseSeconds(std::string_view word, const std::string& file, int line) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0.0f ||
        value > 86400.0f) {
        fail(file, line, "expected a number of seconds (0 to 86400), got " + quoted(word));
    }
    return value;
}

// The cast matters: isalnum has undefined behaviour for a negative char, which a non-ASCII byte
// can be.
bool isIdentifier(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

// Splits "Menu.Open( 3 )" into the target "Menu.Open" and the argument "3": '(' is at 9 in 14
// characters, so the 3 characters from 10 on are taken and trimmed. The check for a closing ')'
// comes first and keeps that length from going below zero.
void parseTapTarget(std::string_view rest, ScriptCommand& cmd, const std::string& file, int line) {
    const auto open = rest.find('(');
    std::string_view name = rest.substr(0, open);
    if (open != std::string_view::npos) {
        if (rest.back() != ')') {
            fail(file, line, "missing ')' in " + quoted(rest));
        }
        cmd.hasArg = true;
        cmd.arg = std::string(trim(rest.substr(open + 1, rest.size() - open - 2)));
        if (cmd.arg.empty()) {
            fail(file, line, "empty argument in " + quoted(rest));
        }
    }
    // Splits at the first dot. A second one lands in the operation part and fails the identifier
    // test, so "A.B.C" is refused.
    const auto dot = name.find('.');
    if (dot == std::string_view::npos || !isIdentifier(name.substr(0, dot)) ||
        !isIdentifier(name.substr(dot + 1))) {
        fail(file, line, "expected Component.Operation or Component.Operation(ARG), got " + quoted(rest));
    }
    cmd.target = std::string(name);
}

// Keep these in step with holdFlag in the script runner: a name known only here would parse and
// then hold nothing.
constexpr std::array<std::string_view, 5> kHoldControls{"throttle", "brake", "left", "right", "handbrake"};

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so messages give the line number an editor
        // shows.
        ++line;
        std::string_view content = raw;
        // The cut applies anywhere in the line, so an object name or a tap argument cannot contain
        // '#'.
        if (const auto hash = content.find('#'); hash != std::string_view::npos) {
            content = content.substr(0, hash);
        }
        content = trim(content);
        if (content.empty()) {
            continue;
        }
        // Only the first blank splits, so "tap-object Play Button" looks for an object called
        // "Play Button".
        const auto space = content.find_first_of(" \t");
        const std::string_view word = content.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : trim(content.substr(space));
        ScriptCommand cmd;
        // Kind has no default value, so it gets one here; every accepted branch below sets its
        // own.
        cmd.kind = ScriptCommand::Kind::Quit;
        cmd.line = line;
        cmd.text = std::string(content);
        auto noArguments = [&] {
            if (!rest.empty()) {
                fail(file, line, quoted(word) + " takes no argument");
            }
        };
        if (word == "wait") {
            cmd.kind = ScriptCommand::Kind::Wait;
            cmd.seconds = parseSeconds(rest, file, line);
        } else if (word == "tap") {
            cmd.kind = ScriptCommand::Kind::Tap;
            parseTapTarget(rest, cmd, file, line);
        } else if (word == "tap-object") {
            cmd.kind = ScriptCommand::Kind::TapObject;
            if (rest.empty()) {
                fail(file, line, "tap-object needs an object name");
            }
            cmd.target = std::string(rest);
        } else if (word == "key") {
            if (rest != "back") {
                fail(file, line, "only 'key back' is known");
            }
            cmd.kind = ScriptCommand::Kind::KeyBack;
        } else if (word == "hold") {
            cmd.kind = ScriptCommand::Kind::Hold;
            const auto sp = rest.find_first_of(" \t");
            const std::string_view control = rest.substr(0, sp);
            bool known = false;
            for (auto c : kHoldControls) {
                known = known || c == control;
            }
            // A missing duration must be caught before rest.substr(sp) below, which would throw
            // std::out_of_range for npos. "hold left 1.5" gives the control "left" and 1.5
            // seconds.
            if (!known || sp == std::string_view::npos) {
                fail(file, line, "expected 'hold throttle|brake|left|right|handbrake SECONDS'");
            }
            cmd.target = std::string(control);
            cmd.seconds = parseSeconds(trim(rest.substr(sp)), file, line);
        } else if (word == "autopilot") {
            // The autopilot itself decides which names exist; a bare "autopilot" passes an empty
            // one.
            if (!game::autopilot::Autopilot::Settings::named(rest)) {
                fail(file, line, "expected 'autopilot', 'autopilot novice' or 'autopilot beginner'");
            }
            cmd.kind = ScriptCommand::Kind::Autopilot;
            cmd.target = std::string(rest);
        } else if (word == "close-ad") {
            noArguments();
            cmd.kind = ScriptCommand::Kind::CloseAd;
        } else if (word == "quit") {
            noArguments();
            cmd.kind = ScriptCommand::Kind::Quit;
        } else {
            fail(file, line, "unknown command " + quoted(word));
        }
        commands.push_back(std::move(cmd));
    }
    return commands;
}

}  // namespace app
