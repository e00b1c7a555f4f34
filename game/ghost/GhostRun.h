#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One recorded pose of the car: where it stood, its heading about the up axis and its front wheels' angle
// (degrees, positive to the right).
struct GhostPose {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float heading = 0.0f;
    float wheel = 0.0f;

    bool operator==(const GhostPose&) const = default;
};

// A recorded run: the vehicle it was driven with and its poses, one every `kSampleSteps` physics steps
// (10 a second of game time), from the level's first step on.
//
// File layout, little-endian: "CSGH", version (u16), vehicle (u16), pose count (u32), the poses (five
// IEEE floats each), then a CRC-32 of every byte before it.
struct GhostRun {
    static constexpr std::uint16_t kVersion = 1;
    static constexpr int kSampleSteps = 6;
    // Ten minutes of driving; a longer run keeps its first ten minutes.
    static constexpr std::size_t kMaxPoses = 6000;

    int vehicle = 0;
    std::vector<GhostPose> poses;

    // The pose `step` physics steps after the start, between the recorded ones; the last one after the end.
    GhostPose poseAtStep(long step) const;

    std::string encode() const;
    // The run in `bytes`, or nothing with `error` saying what is wrong with them.
    static std::optional<GhostRun> decode(std::string_view bytes, std::string& error);
};

std::uint32_t crc32(std::string_view bytes);

}  // namespace game
