/*
 * Makes outside text printable by walking it one UTF-8 sequence at a time. printable() asks
 * plainCharacterLength() about the front of what remains; that relies on decode() for well-formed
 * bytes and on isControl() to turn down control characters. A length of 0 means one byte is
 * escaped and the walk resumes at the next.
 */
#include "engine/Printable.h"

namespace engine {
namespace {

// The code point of the UTF-8 sequence at the start of `text` and its length, or length 0 when the bytes are
// not one (overlong forms, surrogates and values past U+10FFFF included).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// `text` must not be empty, as its first byte is read at once; plainCharacterLength() checks this.
Decoded decode(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || text.size() < length) {
        return {};
    }
    // The mask keeps the lead byte's payload bits. For e2 82 ac the length is 3 and the mask 0x0f,
    // giving 0x2, then 0x82, then 0x20ac.
    char32_t codePoint = lead & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xc0u) != 0x80u) {
            return {};
        }
        codePoint = (codePoint << 6) | (next & 0x3fu);
    }
    // Indexed by length. The bytes c0 80 decode to 0, below the 0x80 that two bytes must reach, so
    // they are refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return {};
    }
    return {codePoint, length};
}

bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f);
}

void appendEscape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xfu];
    }
}

}  // namespace

std::size_t plainCharacterLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const Decoded decoded = decode(text);
    return decoded.length != 0 && !isControl(decoded.codePoint) ? decoded.length : 0;
}

std::string printable(std::string_view text, std::size_t maxBytes) {
    // The cut may split a character, whose leftover bytes are then escaped: c3 a9 with maxBytes 1
    // gives \xc3... (2 bytes).
    const std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    for (std::size_t i = 0; i < shown.size();) {
        const std::size_t length = plainCharacterLength(shown.substr(i));
        if (length == 0 || shown[i] == '\\') {
            // Only one byte is consumed, so c2 85 (a C1 control) comes out as \xc2\x85, its second
            // byte failing alone.
            appendEscape(out, static_cast<unsigned char>(shown[i]));
            ++i;
        } else {
            out.append(shown.substr(i, length));
            i += length;
        }
    }
    if (shown.size() < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

}  // namespace engine
