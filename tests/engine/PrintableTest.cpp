// Outside text in messages: one escaping function, a length cap, and links that carry no control character.

#include "engine/Printable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Platform.h"

namespace {

struct Shown {
    const char* what;
    // A std::string, so that a row can hold a NUL byte.
    std::string text;
    std::string printed;
};

TEST(Printable, ShowsEveryByteOnOneLineThatCannotActOnTheTerminal) {
    // Some literals are split after \x9b because a hex escape would swallow the digit 2 that
    // follows. The backslash is doubled so that a typed backslash and n cannot be mistaken for an
    // escaped line break. Bytes that form no valid UTF-8 are shown one by one, as with the first
    // two of the euro sign's three.
    const std::vector<Shown> cases{
        {"plain text", "levels/Level 1", "levels/Level 1"},
        {"a line break forges no line", "a\nerror: forged", "a\\nerror: forged"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"an escape sequence", "\x1b[2J", "\\x1b[2J"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"a raw C1 byte",
         "a\x9b"
         "2J",
         "a\\x9b2J"},
        {"C1 written as UTF-8",
         "a\xc2\x9b"
         "2J",
         "a\\xc2\\x9b2J"},
        {"the backslash itself", "a\\n", "a\\\\n"},
        {"UTF-8 letters stay", "M\xc3\xbcller \xe2\x82\xac", "M\xc3\xbcller \xe2\x82\xac"},
        {"a cut UTF-8 sequence", "a\xe2\x82", "a\\xe2\\x82"},
        {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const Shown& c : cases) {
        EXPECT_EQ(engine::printable(c.text), c.printed) << c.what;
    }
}

TEST(Printable, ShowsAtMostItsCapAndSaysHowLongTheTextWas) {
    const std::string huge(1 << 20, 'x');
    const std::string shown = engine::printable(huge);
    // The suffix comes on top of the cap and gives the full length, here 2 to the power of 20.
    EXPECT_EQ(shown, std::string(engine::kMaxPrintedBytes, 'x') + "... (1048576 bytes)");
    EXPECT_EQ(engine::printable("abcdef", 3), "abc... (6 bytes)");
    // Text exactly as long as the cap is shown whole, with no suffix.
    EXPECT_EQ(engine::printable("abc", 3), "abc");
}

TEST(Platform, ALinkWithAnyControlCharacterOrABrokenByteIsRefused) {
    // The bytes c2 85 and c2 9b are well-formed UTF-8 but encode control characters, so they are
    // refused while the two bytes of an accented letter pass. A space is refused too, and so is
    // the javascript link, which holds no such byte.
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://curbside.example/privacy", true},
        {"https://curbside.example/caf\xc3\xa9", true},
        {"https://curbside.example/\xe2\x82\xac", true},
        {"https://curbside.example/a b", false},
        {"https://curbside.example/\n", false},
        {"https://curbside.example/\x7f", false},
        {"https://curbside.example/\x9b", false},
        {"https://curbside.example/\xc2\x85", false},
        {"https://curbside.example/\xc2\x9b"
         "2J",
         false},
        {"https://curbside.example/\xff", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, safe] : cases) {
        EXPECT_EQ(engine::Platform::isSafeUrl(url), safe) << engine::printable(url);
    }
}

}  // namespace
