/*
 * Turns a recorded run into bytes and back, and gives the pose for a physics step. Encoding
 * appends header, poses and checksum in that order, and decoding checks them from the outside in:
 * size and magic, version, length, checksum, then the numbers themselves. Both sides share the
 * header and pose sizes and the byte helpers, so a change to the layout must be made in both and
 * needs a new version number.
 */
#include "game/ghost/GhostRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace game {
namespace {

constexpr std::string_view kMagic = "CSGH";
constexpr std::size_t kHeaderBytes = 4 + 2 + 2 + 4;
constexpr std::size_t kPoseBytes = 5 * 4;

// Shifting writes the low byte first whatever the machine's own order: 0x0102 in two bytes becomes
// 02 01.
void putUnsigned(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

std::uint32_t getUnsigned(std::string_view in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set
        // all the higher bits.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]))
                 << (8 * i);
    }
    return value;
}

void putFloat(std::string& out, float value) {
    std::uint32_t bits = 0;
    // Copying the bits keeps the float exact, so a decoded pose equals the encoded one.
    std::memcpy(&bits, &value, sizeof bits);
    putUnsigned(out, bits, 4);
}

float getFloat(std::string_view in, std::size_t at) {
    const std::uint32_t bits = getUnsigned(in, at, 4);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Turns the short way round: from 170 to -170 the difference of -340 becomes 20, and halfway is
// 180 rather than 0. The result may pass 180, which is harmless for a rotation.
float lerpAngle(float a, float b, float t) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return a + delta * t;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    // The table is built once, on the first call, and holds the effect of eight single-bit steps
    // for each byte value.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (char ch : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xffu] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffu;
}

GhostPose GhostRun::poseAtStep(long step) const {
    if (poses.empty()) {
        return {};
    }
    const long last = static_cast<long>(poses.size()) - 1;
    // Step 14 gives index 2 and a fraction of 2/6, a third of the way from pose 2 to pose 3.
    const long index = std::clamp(step / kSampleSteps, 0L, last);
    // Returning at the last pose guarantees that index + 1 exists below.
    if (step <= 0 || index >= last) {
        return poses[static_cast<std::size_t>(step <= 0 ? 0 : last)];
    }
    const GhostPose& a = poses[static_cast<std::size_t>(index)];
    const GhostPose& b = poses[static_cast<std::size_t>(index + 1)];
    const float t = static_cast<float>(step % kSampleSteps) / static_cast<float>(kSampleSteps);
    if (t == 0.0f) {
        return a;
    }
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            lerpAngle(a.heading, b.heading, t), a.wheel + (b.wheel - a.wheel) * t};
}

std::string GhostRun::encode() const {
    const std::size_t count = std::min(poses.size(), kMaxPoses);
    std::string out(kMagic);
    out.reserve(kHeaderBytes + count * kPoseBytes + 4);
    putUnsigned(out, kVersion, 2);
    // The field has 16 bits, so the vehicle is clamped rather than left to wrap into another
    // index.
    putUnsigned(out, static_cast<std::uint32_t>(std::clamp(vehicle, 0, 0xffff)), 2);
    putUnsigned(out, static_cast<std::uint32_t>(count), 4);
    for (std::size_t i = 0; i < count; ++i) {
        const GhostPose& p = poses[i];
        for (float v : {p.x, p.y, p.z, p.heading, p.wheel}) {
            putFloat(out, v);
        }
    }
    // The checksum is computed before its own four bytes are appended, so it covers everything
    // ahead of them.
    putUnsigned(out, crc32(out), 4);
    return out;
}

std::optional<GhostRun> GhostRun::decode(std::string_view bytes, std::string& error) {
    // The size test makes the header reads below stay inside the data.
    if (bytes.size() < kHeaderBytes + 4 || bytes.substr(0, 4) != kMagic) {
        error = "not a recorded run";
        return std::nullopt;
    }
    const std::uint32_t version = getUnsigned(bytes, 4, 2);
    if (version != kVersion) {
        error = "version " + std::to_string(version) + " is not " + std::to_string(kVersion);
        return std::nullopt;
    }
    const std::uint32_t count = getUnsigned(bytes, 8, 4);
    // The count is bounded before it is trusted for the size and the reserve. The length must
    // match exactly: two poses take 12 + 40 + 4 = 56 bytes.
    if (count == 0 || count > kMaxPoses || bytes.size() != kHeaderBytes + count * kPoseBytes + 4) {
        error = "its length does not match its " + std::to_string(count) + " poses";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 4;
    if (crc32(bytes.substr(0, body)) != getUnsigned(bytes, body, 4)) {
        error = "its checksum does not match";
        return std::nullopt;
    }
    GhostRun run;
    run.vehicle = static_cast<int>(getUnsigned(bytes, 6, 2));
    run.poses.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kHeaderBytes + i * kPoseBytes;
        GhostPose p{getFloat(bytes, at), getFloat(bytes, at + 4), getFloat(bytes, at + 8),
                    getFloat(bytes, at + 12), getFloat(bytes, at + 16)};
        // A matching checksum proves the bytes are as written, not that they are finite: encode
        // writes whatever floats it is given.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.heading) ||
            !std::isfinite(p.wheel)) {
            error = "pose " + std::to_string(i) + " is not a number";
            return std::nullopt;
        }
        run.poses.push_back(p);
    }
    return run;
}

}  // namespace game
