#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A day's generated course, built from the shipped ladder's blocks: an approach road with gates, cone lanes
// and walls, and a target bay (forward or reversed into a row of bays between parked cars, or parallel at
// the kerb). Everything is in whole centimetres and quarter turns, and the choices come from DailyRandom:
// the same seed gives the same layout on every machine, bit for bit. Axes as in the level scene: +x right,
// +z forward; a yaw of 0 faces +z, 90 faces +x.
struct DailyCourse {
    struct Spot {
        int x = 0;
        int z = 0;
        int yaw = 0;  // degrees, a multiple of 90
    };
    // An axis-aligned rectangle: centre and size along x and z.
    struct Area {
        int x = 0;
        int z = 0;
        int sizeX = 0;
        int sizeZ = 0;
        int height = 0;  // walls only
    };
    struct Target {
        Spot bay;        // the bay's centre, yaw into the bay
        int across = 0;  // the bay's width at its mouth
        int depth = 0;
        int facing = 0;  // the yaw the parked car must have
        int tolerance = 0;
    };

    enum class Kind { EndRow, Lot, Parallel };

    std::string title;
    Kind kind = Kind::EndRow;
    std::vector<Area> roads;
    std::vector<Area> lines;
    std::vector<Area> walls;
    std::vector<std::pair<Spot, int>> gates;  // in order, with the gate's width
    std::vector<std::pair<int, int>> cones;
    std::vector<std::pair<int, int>> nightCones;
    std::vector<std::pair<Spot, int>> parked;  // pose and colour
    Target target;

    // Candidate `candidate` (0 first) of the day seeded by `seed`.
    static DailyCourse generate(std::uint64_t seed, int candidate);

    // The level layout object (a child of a mode group under the level manager), named "Daily".
    nlohmann::json layout(bool night) const;
};

}  // namespace game
