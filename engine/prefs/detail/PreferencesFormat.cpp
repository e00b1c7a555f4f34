/*
 * Converts the preferences map to checksummed text and back. Writing emits a header, one line per
 * entry with its own CRC, and an end line with the entry count and a CRC over everything before
 * it. Reading splits the text into lines, checks the header, then lets EntryReader take the rest
 * one by one, collecting values and damages in the same result. The line checksums let intact
 * entries survive damage elsewhere, while the end line reveals lines that are missing altogether.
 * Writer and reader share the constants and tables at the top, so a change there alters both
 * directions.
 */
#include "engine/prefs/detail/PreferencesFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kHeader = "curbside-preferences 1";
// The header without its version number, used to tell a file of another version from one that is
// no preferences file at all.
constexpr std::string_view kHeaderWord = "curbside-preferences ";
constexpr std::string_view kEndWord = "end ";
constexpr std::string_view kNanPrefix = "nan:";
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Precomputes, for each byte value, the effect of eight single-bit steps of the reflected CRC-32,
// so that crc32 needs one lookup per byte. It runs at compile time.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = makeCrcTable();

// The standard CRC-32 with inverted start and end values. Changing any part of it makes existing
// files fail their checksums.
std::uint32_t crc32(std::string_view data) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        c = kCrcTable[(c ^ byte) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Fills the digits from the right and keeps leading zeros, because parseHex demands an exact
// length: 0x1A becomes "0000001a".
std::string hex8(std::uint32_t value) {
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kHexDigits[value & 0xFu];
        value >>= 4;
    }
    return out;
}

// Lowercase hex only, so that every changed digit changes the value.
std::optional<std::uint32_t> parseHex(std::string_view text, std::size_t digits) {
    // The exact length also bounds the shift below: with at most eight digits no bit is pushed out
    // of the 32-bit value.
    if (text.size() != digits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char ch : text) {
        std::size_t digit = kHexDigits.find(ch);
        if (digit == std::string_view::npos) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

template <typename T>
std::string toText(T value) {
    char buffer[64];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, res.ptr);
}

template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12x" is rejected, as are a leading space or plus sign,
    // which from_chars does not accept. An int beyond its range, such as 2147483648, comes back as
    // an error and not as a wrapped number.
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

struct Escape {
    char byte;
    char letter;
};
// Shared by escapeKey and unescapeKey, which search it by byte and by letter. The letter x must
// stay unused here, since it introduces a hexadecimal byte.
constexpr std::array<Escape, 5> kEscapes{{{'\\', '\\'}, {'"', '"'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}}};

std::string escapeKey(std::string_view key) {
    std::string out;
    for (char ch : key) {
        auto named =
            std::find_if(kEscapes.begin(), kEscapes.end(), [ch](const Escape& e) { return e.byte == ch; });
        // Unsigned because char may be signed: bytes from 0x80 up, as in UTF-8 text, would
        // otherwise be negative and pass for control characters. They are copied as they are.
        auto byte = static_cast<unsigned char>(ch);
        if (named != kEscapes.end()) {
            out += '\\';
            out += named->letter;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Other control bytes become two hex digits, for example 0x01 becomes \x01. As
            // newlines are escaped too, a key cannot break its entry over two lines.
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xFu];
        } else {
            out += ch;
        }
    }
    return out;
}

// Reads a quoted key from the front of `text`, consuming it with the quotes.
std::optional<std::string> unescapeKey(std::string_view& text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    std::string key;
    std::size_t i = 1;
    // Stops at the first quote that is not part of an escape, because an escaped one is consumed
    // together with its backslash.
    while (i < text.size() && text[i] != '"') {
        char ch = text[i];
        if (ch != '\\') {
            key += ch;
            i += 1;
            continue;
        }
        if (i + 1 >= text.size()) {
            return std::nullopt;
        }
        char letter = text[i + 1];
        auto named = std::find_if(kEscapes.begin(), kEscapes.end(),
                                  [letter](const Escape& e) { return e.letter == letter; });
        if (named != kEscapes.end()) {
            key += named->byte;
            i += 2;
        } else if (letter == 'x') {
            // A backslash and a letter were found, so i + 2 is at most the text's size and substr
            // is valid. If fewer than two characters remain, parseHex rejects the short piece.
            auto byte = parseHex(text.substr(i + 2, 2), 2);
            if (!byte) {
                return std::nullopt;
            }
            key += static_cast<char>(*byte);
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    if (i >= text.size()) {
        return std::nullopt;
    }
    // The view is shortened only on success; every failing return leaves the caller's text as it
    // was.
    text.remove_prefix(i + 1);
    return key;
}

std::string floatText(float value) {
    // A NaN is written by its bits, for example nan:7fc00000, because decimal text would lose its
    // sign and payload. PreferenceValue compares floats by bits, so they have to come back
    // exactly. Infinities take the ordinary path.
    if (std::isnan(value)) {
        return std::string(kNanPrefix) + hex8(std::bit_cast<std::uint32_t>(value));
    }
    return toText(value);
}

std::optional<float> parseFloat(std::string_view text) {
    if (text.starts_with(kNanPrefix)) {
        auto bits = parseHex(text.substr(kNanPrefix.size()), 8);
        return bits ? std::optional<float>(std::bit_cast<float>(*bits)) : std::nullopt;
    }
    return parseNumber<float>(text);
}

struct ValueType {
    std::string_view name;
    PreferenceValue::Kind kind;
};
// typeName picks from this table by position, so int has to stay first and float second.
constexpr std::array<ValueType, 2> kTypes{
    {{"int", PreferenceValue::Kind::Int}, {"float", PreferenceValue::Kind::Float}}};

std::string_view typeName(PreferenceValue::Kind kind) {
    return kind == PreferenceValue::Kind::Int ? kTypes[0].name : kTypes[1].name;
}

std::optional<PreferenceValue> parseValue(PreferenceValue::Kind kind, std::string_view text) {
    if (kind == PreferenceValue::Kind::Int) {
        auto v = parseNumber<int>(text);
        return v ? std::optional(PreferenceValue::ofInt(*v)) : std::nullopt;
    }
    auto v = parseFloat(text);
    return v ? std::optional(PreferenceValue::ofFloat(*v)) : std::nullopt;
}

// Splits off the trailing " <crc>" of a line and checks it against the rest.
std::optional<std::string_view> checkedBody(std::string_view line) {
    // Searches from the end because a quoted key may contain spaces itself, while the checksum
    // never does.
    std::size_t space = line.rfind(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    auto crc = parseHex(line.substr(space + 1), 8);
    std::string_view body = line.substr(0, space);
    if (!crc || *crc != crc32(body)) {
        return std::nullopt;
    }
    return body;
}

using Entry = std::pair<std::string, PreferenceValue>;

// Parses the checked body of an entry line; the error text when it is malformed.
std::optional<Entry> parseEntry(std::string_view body, std::string& error) {
    // For the body int "a b" 5 the word is int, the key is a b, and the text left after the key is
    // a space and 5.
    std::size_t space = body.find(' ');
    std::string_view word = body.substr(0, space);
    auto type =
        std::find_if(kTypes.begin(), kTypes.end(), [word](const ValueType& t) { return t.name == word; });
    // Checked before the substr below: with no space found, space + 1 would wrap to 0 and the type
    // word would be read again as the key.
    if (space == std::string_view::npos || type == kTypes.end()) {
        error = "unknown value type";
        return std::nullopt;
    }
    std::string_view rest = body.substr(space + 1);
    auto key = unescapeKey(rest);
    // unescapeKey has already removed the key from rest, so what remains must begin with the space
    // in front of the value.
    if (!key || !rest.starts_with(' ')) {
        error = "malformed key";
        return std::nullopt;
    }
    auto value = parseValue(type->kind, rest.substr(1));
    if (!value) {
        error = "malformed value";
        return std::nullopt;
    }
    return Entry{std::move(*key), *value};
}

struct Line {
    int number = 0;  // 1-based
    std::size_t offset = 0;
    std::string_view text;  // without its newline
    bool ended = true;      // false: the content ends inside this line
};

std::vector<Line> splitLines(std::string_view content) {
    std::vector<Line> lines;
    std::size_t offset = 0;
    while (offset < content.size()) {
        const std::size_t newline = content.find('\n', offset);
        const bool ended = newline != std::string_view::npos;
        const std::size_t end = ended ? newline : content.size();
        lines.push_back(
            {static_cast<int>(lines.size()) + 1, offset, content.substr(offset, end - offset), ended});
        offset = end + 1;
    }
    return lines;
}

std::optional<std::string> headerProblem(const Line& line) {
    // The right text without its newline is still a problem, since the content was cut there.
    if (line.text == kHeader && line.ended) {
        return std::nullopt;
    }
    if (!line.text.starts_with(kHeaderWord)) {
        return "not a preferences file";
    }
    if (!line.ended) {
        return "file ends inside the first line";
    }
    // At most 16 characters of the foreign version are quoted, escaped so that control bytes do
    // not reach the message.
    return "unsupported version " + escapeKey(line.text.substr(kHeaderWord.size(), 16));
}

std::optional<std::string> endLineProblem(std::string_view line, std::string_view before,
                                          std::size_t entries) {
    std::size_t space = line.rfind(' ');
    // Requires something between the word and the checksum: in "end 2" the last space is at index
    // 3, not beyond 4, so the line is malformed. In "end 2 " plus a checksum it is at 5, leaving
    // "2" as the count.
    if (space == std::string_view::npos || space <= kEndWord.size()) {
        return "malformed end line";
    }
    auto count = parseNumber<std::size_t>(line.substr(kEndWord.size(), space - kEndWord.size()));
    auto crc = parseHex(line.substr(space + 1), 8);
    if (!count || !crc) {
        return "malformed end line";
    }
    // Tested before the checksum because a wrong count says more: dropped lines would fail both
    // tests.
    if (*count != entries) {
        return "end line counts " + toText(*count) + " entries, the file holds " + toText(entries);
    }
    if (*crc != crc32(before)) {
        return "file checksum mismatch";
    }
    return std::nullopt;
}

// Reads the entry lines after the header, keeping each intact one and noting each damaged line.
class EntryReader {
  public:
    EntryReader(std::string_view content, PreferencesFormat::ReadResult& result)
        : content_(content), result_(result) {}

    // false once the end line has been read: what follows is not read.
    bool readLine(const Line& line) {
        // Entry lines begin with a type name, so no type may ever be called end.
        const bool isEnd = line.text.starts_with(kEndWord);
        if (isEnd) {
            // Only an undamaged file is checked against the end line: once a line is damaged, the end line's
            // mismatch says nothing more.
            if (result_.damages.empty()) {
                // With no damage so far, each entry line has added exactly one value, so the map's
                // size is the number of entries. The checksum covers the content from its start up
                // to this line's offset.
                if (auto problem =
                        endLineProblem(line.text, content_.substr(0, line.offset), result_.values.size())) {
                    damage(line, *problem);
                }
            }
        } else {
            readEntry(line);
        }
        // Also applies when the line passed its checksum and only the newline is missing: the
        // entry is kept and the cut is still reported.
        if (!line.ended) {
            damage(line, "file ends inside a line");
        }
        return !isEnd;
    }

    void damage(const Line& line, std::string reason) {
        result_.damages.push_back({line.number, std::move(reason)});
    }

  private:
    void readEntry(const Line& line) {
        auto body = checkedBody(line.text);
        if (!body) {
            // A cut line ends too early for its checksum: that is said once, as the cut.
            if (line.ended) {
                damage(line, "checksum mismatch");
            }
            return;
        }
        std::string error;
        auto entry = parseEntry(*body, error);
        if (!entry) {
            damage(line, error);
        } else if (!result_.values.insert(std::move(*entry)).second) {
            // insert does not overwrite, so the first value of a repeated key is the one that
            // stays.
            damage(line, "key appears twice");
        }
    }

    std::string_view content_;
    PreferencesFormat::ReadResult& result_;
};

}  // namespace

std::string PreferencesFormat::write(const PreferenceMap& values) {
    std::string out = std::string(kHeader) + '\n';
    for (const auto& [key, value] : values) {
        std::string body =
            std::string(typeName(value.kind)) + " \"" + escapeKey(key) + "\" " +
            (value.kind == PreferenceValue::Kind::Int ? toText(value.intValue) : floatText(value.floatValue));
        out += body + ' ' + hex8(crc32(body)) + '\n';
    }
    // The right side is evaluated before out grows, so the checksum covers the header and entries
    // but not the end line, just as endLineProblem computes it. One entry gives "end 1 " and eight
    // hex digits.
    out += std::string(kEndWord) + toText(values.size()) + ' ' + hex8(crc32(out)) + '\n';
    return out;
}

PreferencesFormat::ReadResult PreferencesFormat::read(std::string_view content) {
    ReadResult result;
    const std::vector<Line> lines = splitLines(content);
    if (lines.empty()) {
        result.damages.push_back({1, "empty file"});
        return result;
    }
    const auto header = headerProblem(lines.front());
    if (header) {
        result.damages.push_back({1, *header});
    }
    // Entries are read after a damaged header too: each carries its own checksum.
    EntryReader reader(content, result);
    // Index 0 is the header, which has been judged already.
    std::size_t next = 1;
    bool ended = false;
    while (next < lines.size() && !ended) {
        ended = !reader.readLine(lines[next++]);
    }
    // Only the first line after the end line is reported, however many follow.
    if (ended && next < lines.size()) {
        reader.damage(lines[next], "data after the end line");
    } else if (!ended && lines.back().ended) {
        reader.damage({lines.back().number + 1, content.size(), {}, true}, "file ends before its end line");
    }
    if (header && result.values.empty()) {
        // Nothing in it reads as preferences: a foreign file, named by its first line alone.
        result.damages.resize(1);
    }
    return result;
}

}  // namespace engine
