#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Preferences.h"

namespace engine {

// The text form of the preferences file, version 1:
//
//   curbside-preferences 1
//   int "levelno" 4 c34308bf
//   float "tiltsensitivity" 0.5 12361297
//   end 2 72fb9ff2
//
// One entry a line, sorted by key: type, key in double quotes, value, and the CRC-32 of the text before it
// in eight lowercase hex digits. Keys escape backslash, double quote and control bytes (\\ \" \n \r \t
// \xhh); other bytes, UTF-8 included, stand as they are. Floats are written in their shortest decimal form,
// which reads back to the same 32 bits; a NaN is written as "nan:" and its bits in hex. The end line holds
// the number of entries and the CRC-32 of everything before it, so a lost or repeated line is detected too.
//
// Reading keeps every entry whose own checksum holds, wherever the damage lies, and names each damaged line;
// the end line's count and checksum are checked only when no line is damaged.
class PreferencesFormat {
  public:
    struct Damage {
        int line = 0;  // 1-based
        std::string reason;
    };
    struct ReadResult {
        PreferenceMap values;  // every intact entry
        std::vector<Damage> damages;
    };

    static std::string write(const PreferenceMap& values);
    static ReadResult read(std::string_view content);
};

}  // namespace engine
