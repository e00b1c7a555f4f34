#pragma once

// The entry points of the fuzz targets. Each takes one input as bytes and returns what went wrong in a way
// that bad input must never cause (a round trip that changes values, an exception that escapes as the
// wrong kind), or nothing. Crashes and sanitizer reports speak for themselves. The libFuzzer drivers in
// fuzz/ and the regression test of the ordinary suite call the same functions.

#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

using Problem = std::optional<std::string>;

// A scene file through the real component registry: loaded as every scene of the build list, woken and
// run for 30 frames with physics and the sandbox ads of the shipped configuration.
Problem sceneFile(std::string_view input);
// A preferences file: loaded, saved, loaded again; the second load gives the values of the first.
Problem preferencesFile(std::string_view input);
// An ads configuration file: parsed and checked, and its sandbox networks created.
Problem adsConfig(std::string_view input);
// A session script: parsed.
Problem scriptFile(std::string_view input);
// A stored store and a session script (split by a line "%%"): the store written with valid checksums, the
// script played through the whole headless game for a bounded number of frames.
Problem scriptPlay(std::string_view input);

}  // namespace fuzz
