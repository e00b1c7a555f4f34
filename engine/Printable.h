#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How much of one outside text a message shows.
inline constexpr std::size_t kMaxPrintedBytes = 512;

// Outside text (a name from a data file, a path, a script word, a URL) as it goes into a message: one line
// that shows what the text holds and cannot act on the terminal. Control characters (C0, DEL, C1), bytes
// that are not UTF-8 and the backslash become escapes (\n, \r, \t, \\, \xNN); at most `maxBytes` of the text
// are shown, followed by how long it was. Every outside text put in a message goes through here.
std::string printable(std::string_view text, std::size_t maxBytes = kMaxPrintedBytes);

// The length of the well-formed UTF-8 sequence at the start of `text` that is not a control character
// (C0, DEL or C1), or 0.
std::size_t plainCharacterLength(std::string_view text);

}  // namespace engine
