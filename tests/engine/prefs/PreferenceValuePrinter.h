#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>

#include "engine/prefs/Preferences.h"

namespace engine {

// Lets test failures show stored values, floats with their bits.
inline void PrintTo(const PreferenceValue& value, std::ostream* out) {
    if (value.kind == PreferenceValue::Kind::Int) {
        *out << "int " << value.intValue;
        return;
    }
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08x",
                  static_cast<unsigned>(std::bit_cast<std::uint32_t>(value.floatValue)));
    *out << "float " << value.floatValue << " (0x" << bits << ")";
}

}  // namespace engine
