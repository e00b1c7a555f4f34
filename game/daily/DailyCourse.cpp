/*
 * Turns a seed into a parking course, and the course into the JSON object tree of a level.
 * generate draws one of three shapes, whose function fills the lists of roads, lines, walls,
 * gates, cones and cars and sets the target bay, partly through Builder. layout only reads those
 * lists, so one course can be laid out for day and for night. Positions stay whole centimetres
 * with quarter-turn yaws until the JSON helpers write metres. All choices come from one random
 * generator, so adding, dropping or reordering a draw changes what later draws give for the same
 * seed.
 */
#include "game/daily/DailyCourse.h"

#include <algorithm>
#include <climits>

#include "game/daily/DailyRandom.h"

namespace game {
namespace {

using Spot = DailyCourse::Spot;
using Area = DailyCourse::Area;
using nlohmann::json;

// Sizes as the ladder has them, in centimetres.
constexpr int kRoad = 700;
constexpr int kBayAcross = 260;
constexpr int kBayDepth = 500;
// A parallel bay is entered over its long side, so the 670 is passed on as the width across and
// the 230 as the depth.
constexpr int kParallelAlong = 670;
constexpr int kParallelDepth = 230;
constexpr int kAisle = 650;
constexpr int kSmallestCarWidth = 170;
constexpr int kSmallestCarLength = 390;
constexpr int kSpawnHeight = 10;
// The ground margin is the larger one: the bounds start 600 outside the course and are 100 thick,
// which leaves another 700 of ground behind them.
constexpr int kBoundsMargin = 600;
constexpr int kGroundMargin = 1400;

// The unit vectors of a quarter-turn yaw: forward and right.
std::pair<int, int> forwardOf(int yaw) {
    // Adding 360 after the first remainder brings negative yaws into range: -90 becomes 270, and
    // 450 becomes 90. A yaw that is no quarter turn counts as 0.
    switch (((yaw % 360) + 360) % 360) {
        case 90:
            return {1, 0};
        case 180:
            return {0, -1};
        case 270:
            return {-1, 0};
        default:
            return {0, 1};
    }
}

// Right is forward turned clockwise seen from above: yaw 0 gives +x, yaw 90 gives -z and yaw 270
// gives +z.
std::pair<int, int> rightOf(int yaw) {
    const auto [fx, fz] = forwardOf(yaw);
    return {fz, -fx};
}

// Steps in the spot's own frame and keeps its yaw: {575, 3600, 90} moved 260 across lands at {575,
// 3340, 90}.
Spot moved(const Spot& s, int along, int across) {
    const auto [fx, fz] = forwardOf(s.yaw);
    const auto [rx, rz] = rightOf(s.yaw);
    return {s.x + across * rx + along * fx, s.z + across * rz + along * fz, s.yaw};
}

// A rectangle `width` across and `length` along the spot's facing.
Area areaAt(const Spot& s, int width, int length) {
    const bool turned = forwardOf(s.yaw).first != 0;
    return {s.x, s.z, turned ? length : width, turned ? width : length, 0};
}

// The corners may come in either order, as the sizes are absolute. The centre is a whole number,
// so an odd sum loses half a centimetre.
Area corners(int x0, int z0, int x1, int z1, int height = 0) {
    return {(x0 + x1) / 2, (z0 + z1) / 2, std::abs(x1 - x0), std::abs(z1 - z0), height};
}

double metres(int cm) {
    return cm / 100.0;
}

json v3(int x, int y, int z) {
    return json::array({metres(x), metres(y), metres(z)});
}

json v3m(double x, double y, double z) {
    return json::array({x, y, z});
}

json box(json size, json center, bool trigger = false) {
    json c = {{"type", "BoxCollider"}, {"center", std::move(center)}, {"size", std::move(size)}};
    if (trigger) {
        c["isTrigger"] = true;
    }
    return c;
}

// A null offset leaves the key out of the JSON altogether.
json mesh(const char* kind, json size, const char* material, json offset = nullptr) {
    json m = {{"type", "MeshRenderer"}, {"mesh", kind}, {"size", std::move(size)}, {"material", material}};
    if (!offset.is_null()) {
        m["offset"] = std::move(offset);
    }
    return m;
}

// Brings the yaw into 0 to 359 and writes a rotation only when it is not 0, so a reversed car at
// 270 + 180 is written as 90.
json placed(const std::string& name, const Spot& s, int y) {
    json o = {{"name", name}, {"position", v3(s.x, y, s.z)}};
    const int yaw = ((s.yaw % 360) + 360) % 360;
    if (yaw != 0) {
        o["rotation"] = json::array({0, yaw, 0});
    }
    return o;
}

// ---- Building blocks ---------------------------------------------------------------------------------

class Builder {
  public:
    // Holds references only, so the course and the generator must outlive the builder.
    Builder(DailyCourse& c, DailyRandom& random) : c_(c), random_(random) {}

    void road(int x0, int z0, int x1, int z1) { c_.roads.push_back(corners(x0, z0, x1, z1)); }
    void wall(int x0, int z0, int x1, int z1, int height) {
        c_.walls.push_back(corners(x0, z0, x1, z1, height));
    }
    void gate(int x, int z, int yaw, int width = kRoad) { c_.gates.push_back({{x, z, yaw}, width}); }

    // Dashes of 300 with gaps of 300, the first starting 150 after z0; one that would pass z1 is
    // left out. From -600 to 1200 they start at -450, 150 and 750.
    void centreLine(int z0, int z1) {
        for (int z = z0 + 150; z + 300 <= z1; z += 600) {
            c_.lines.push_back({0, z + 150, 15, 300, 0});
        }
    }

    // Bays side by side from `first` (yaw into the bay) to its right.
    std::vector<Spot> bayRow(const Spot& first, int count) {
        std::vector<Spot> bays;
        for (int i = 0; i < count; ++i) {
            // Each bay is 260 to the right of the one before, so the row's direction follows from
            // the yaw of `first`.
            const Spot b = moved(first, 0, i * kBayAcross);
            // Both side lines are painted for each bay, so neighbouring bays put theirs on the
            // same spot.
            for (int side : {-1, 1}) {
                c_.lines.push_back(areaAt(moved(b, 0, side * kBayAcross / 2), 12, kBayDepth));
            }
            // Only the far end gets a cross line; the side the bay is entered from stays open.
            c_.lines.push_back(areaAt(moved(b, kBayDepth / 2, 0), kBayAcross, 12));
            bays.push_back(b);
        }
        return bays;
    }

    void parkIn(const Spot& bay, int colour) {
        const bool reversed = random_.chance(35);
        c_.parked.push_back({{bay.x, bay.z, bay.yaw + (reversed ? 180 : 0)}, colour});
    }

    // Parked cars in the row's other bays, each with `percent` chance; the target's neighbours more often.
    void fillRow(const std::vector<Spot>& bays, int target, int percent) {
        for (int i = 0; i < static_cast<int>(bays.size()); ++i) {
            // The target may lie outside the row: with -10 no bay is the target or its neighbour,
            // and all get the plain chance.
            const bool neighbour = i == target - 1 || i == target + 1;
            if (i != target && random_.chance(neighbour ? percent + 20 : percent)) {
                // The bay's index serves as the colour; hurdleObjects reduces it to one of four
                // templates.
                parkIn(bays[static_cast<std::size_t>(i)], i);
            }
        }
    }

    // These go to the separate night list, which hurdleObjects adds only for a night layout.
    void edgeCones(int x, int z0, int z1) {
        for (int z = z0; z <= z1; z += 500) {
            c_.nightCones.push_back({x, z});
        }
    }

    // Pairs of cones 1.8 m either side of the road's centre: a lane to drive through.
    void coneLane(int z0, int z1) {
        for (int z = z0; z <= z1; z += 200) {
            c_.cones.push_back({-180, z});
            c_.cones.push_back({180, z});
        }
    }

    // The bay's yaw points into the bay, while `facing` is the way the car is to stand in it. The
    // two differ for backing in and for parallel parking.
    void target(const Spot& bay, int facing, int across, int depth, int tolerance) {
        c_.target = {bay, across, depth, facing, tolerance};
    }

  private:
    DailyCourse& c_;
    DailyRandom& random_;
};

// A row of bays across the end of the approach road; the target faces straight ahead.
void endRow(Builder& b, DailyRandom& r, DailyCourse& c) {
    c.title = "Daily: Row at the End";
    const int end = r.between(24, 36) * 100;
    const int count = r.between(3, 7);
    const int target = r.below(count);
    const int targetX = r.between(-2, 2) * kBayAcross;
    // The row is shifted so that the target lands on targetX: with target 3 and targetX 260 the
    // first bay is at 260 - 780 = -520.
    const int firstX = targetX - target * kBayAcross;
    const int lastX = firstX + (count - 1) * kBayAcross;
    b.road(-kRoad / 2, -800, kRoad / 2, end);
    // The cross road runs 430 past the outer bay centres, 300 beyond their outer lines, and is at
    // least 1600 wide however short the row is.
    b.road(std::min(firstX - 430, -800), end, std::max(lastX + 430, 800), end + 1200);
    b.centreLine(-600, end - 200);
    // With centres 750 past the road's end and a depth of 500, the bays start at end + 500, which
    // leaves that much room to turn in. Their far line at end + 1000 stays clear of the wall at
    // end + 1140.
    const std::vector<Spot> bays = b.bayRow({firstX, end + 750, 0}, count);
    b.target(bays[static_cast<std::size_t>(target)], 0, kBayAcross, kBayDepth, r.between(38, 45));
    b.fillRow(bays, target, 50);
    b.wall(std::min(firstX - 430, -800), end + 1140, std::max(lastX + 430, 800), end + 1180, 90);
    // Keeps the gate at least 1000 from both the start and the end of the approach: an end of 3000
    // draws from 10 to 20.
    const int gateZ = r.between(10, end / 100 - 10) * 100;
    b.gate(0, gateZ, 0);
    // The lane starts 400 past the gate and stops 600 before the row's road. With the gate at 2000
    // and the end at 3000 only the pair at 2400 fits.
    if (r.chance(40)) {
        b.coneLane(gateZ + 400, end - 600);
    }
    b.edgeCones(-430, 400, end - 400);
    b.edgeCones(430, 400, end - 400);
}

// A lot with rows of bays either side of an aisle; the target is between parked cars, nose in or backed in.
void lot(Builder& b, DailyRandom& r, DailyCourse& c) {
    const bool reverse = r.chance(50);
    c.title = reverse ? "Daily: Back Into the Row" : "Daily: Between the Cars";
    b.road(-kRoad / 2, -800, kRoad / 2, 1400);
    b.road(-1200, 1400, 1200, 4600);
    b.centreLine(-600, 1200);
    // Half the aisle plus half a bay's depth, 325 + 250 = 575, so the bays open exactly on the
    // aisle's edge.
    const int edge = kAisle / 2 + 250;
    // The east row runs towards smaller z and the west row towards larger z, so starting at 3600
    // and 2040 makes both cover the same stretch, 6 * 260 = 1560 long.
    const std::vector<Spot> east = b.bayRow({edge, 3600, 90}, 7);
    const std::vector<Spot> west = b.bayRow({-edge, 2040, 270}, 7);
    const bool onEast = r.chance(50);
    // The end bays 0 and 6 are left out, so the target has a bay on either side.
    const int target = r.between(1, 5);
    const std::vector<Spot>& row = onEast ? east : west;
    const Spot bay = row[static_cast<std::size_t>(target)];
    // Backing in turns only the facing; the bay's yaw, and with it the open side, stays the same.
    // The sum may pass 360, which parkingObject allows for.
    b.target(bay, bay.yaw + (reverse ? 180 : 0), kBayAcross, kBayDepth, r.between(36, 42));
    b.fillRow(row, target, 55);
    b.fillRow(onEast ? west : east, -10, 45);
    b.wall(900, 1700, 940, 3900, 100);
    b.wall(-940, 1700, -900, 3900, 100);
    b.gate(0, r.between(6, 10) * 100, 0);
    b.edgeCones(-430, 200, 1000);
    b.edgeCones(430, 200, 1000);
}

// A parallel bay at the kerb, between two parked cars with room to reverse in.
void parallel(Builder& b, DailyRandom& r, DailyCourse& c) {
    c.title = "Daily: Parallel at the Kerb";
    // The 55 makes the road ends round numbers: a bayZ of 2555 gives a kerb strip from 1000 to
    // 4600 and a road up to 5000.
    const int bayZ = r.between(20, 30) * 100 + 55;
    // Half the bay's depth beyond the road's edge, so the bay spans x 350 to 580 and stays 20
    // short of the wall.
    const int laneX = kRoad / 2 + 115;
    b.road(-kRoad / 2, -800, kRoad / 2, bayZ + 2445);
    b.road(kRoad / 2, bayZ - 1555, 600, bayZ + 2045);
    b.centreLine(-600, bayZ + 2245);
    b.wall(600, bayZ - 1555, 630, bayZ + 2045, 60);
    // Distances along the kerb from the bay's centre. The bay reaches 335 each way, so the inner
    // cars' centres stand 270 outside its lines.
    const int offsets[] = {-1235, -605, 605, 1235};
    for (int i = 0; i < 4; ++i) {
        const bool inner = i == 1 || i == 2;
        // The two cars next to the bay are always there and use no draw; only the outer two are
        // left to chance.
        if (inner || r.chance(60)) {
            c.parked.push_back({{laneX, bayZ + offsets[i], 0}, i});
        }
    }
    // The yaw points from the road to the kerb, so across the bay is along the road, while the
    // target's facing of 0 lines the car up with the road.
    const Spot bay{laneX, bayZ, 90};
    for (int side : {-1, 1}) {
        c.lines.push_back(areaAt(moved(bay, 0, side * kParallelAlong / 2), 12, kParallelDepth));
    }
    b.target(bay, 0, kParallelAlong, kParallelDepth, r.between(34, 40));
    b.gate(0, r.between(5, 9) * 100, 0);
    b.edgeCones(-430, 200, bayZ + 2000);
}

// ---- Layout ------------------------------------------------------------------------------------------

struct Extent {
    // Starts inside out, so the first point sets all four edges. At least one point must be added
    // before the edges are used in sums; each course shape lays a road.
    int x0 = INT_MAX;
    int z0 = INT_MAX;
    int x1 = INT_MIN;
    int z1 = INT_MIN;
    void add(int x, int z) {
        x0 = std::min(x0, x);
        z0 = std::min(z0, z);
        x1 = std::max(x1, x);
        z1 = std::max(z1, z);
    }
    void add(const Area& a) {
        add(a.x - a.sizeX / 2, a.z - a.sizeZ / 2);
        add(a.x + a.sizeX / 2, a.z + a.sizeZ / 2);
    }
};

Extent extentOf(const DailyCourse& c) {
    Extent e;
    for (const Area& a : c.roads) {
        e.add(a);
    }
    for (const Area& a : c.walls) {
        e.add(a);
    }
    // Cars and cones count by their centre point alone, unlike roads and walls, which count with
    // their full size.
    for (const auto& [spot, colour] : c.parked) {
        e.add(spot.x, spot.z);
    }
    for (const auto& [x, z] : c.cones) {
        e.add(x, z);
    }
    // Night cones count for a day layout too, so the ground and the bounds are the same in both
    // modes.
    for (const auto& [x, z] : c.nightCones) {
        e.add(x, z);
    }
    return e;
}

// A band given in the bay's frame, as centre and size in the parking frame turned `turns` quarter turns.
struct Band {
    double x, z, sizeX, sizeZ;
};

// Rotates the band's centre and, on odd turns, swaps its sizes. With one turn the bay's forward is
// the frame's +x and its right is -z, so a centre (0, -0.1) becomes (-0.1, 0).
Band bandInFrame(double x0, double x1, double z0, double z1, int turns) {
    const double cx = (x0 + x1) / 2;
    const double cz = (z0 + z1) / 2;
    switch (turns) {
        case 1:
            return {cz, -cx, z1 - z0, x1 - x0};
        case 2:
            return {-cx, -cz, x1 - x0, z1 - z0};
        case 3:
            return {-cz, cx, z1 - z0, x1 - x0};
        default:
            return {cx, cz, x1 - x0, z1 - z0};
    }
}

json parkingObject(const DailyCourse::Target& t) {
    // The Parking object is turned to the car's facing, not the bay's yaw, so the bay's shapes
    // must be turned back by the difference: 0 for nose in, 2 for backed in, 1 for the parallel
    // bay.
    const int turns = (((t.bay.yaw - t.facing) % 360 + 360) % 360) / 90;
    // The volumes lie inside the smallest car's outline by the tolerance: 40 gives 0.85 - 0.40 =
    // 0.45 m to each side and 1.95 - 0.40 = 1.55 m to each end.
    const double halfW = metres(kSmallestCarWidth / 2 - t.tolerance);
    const double halfL = metres(kSmallestCarLength) / 2 - metres(t.tolerance);
    json children = json::array();
    for (int i = 0; i < 10; ++i) {
        const double x = i % 2 == 0 ? -halfW : halfW;
        // i / 2 is a whole-number row from 0 to 4, so the ten volumes form five even pairs from
        // -halfL to halfL. They are already in the car's frame and need no turning.
        const double z = -halfL + 2 * halfL * (i / 2) / 4;
        children.push_back({{"name", "ParkingVolume" + std::to_string(i)},
                            {"template", "ParkingVolume"},
                            {"position", v3m(x, 0, z)}});
    }
    const double across = metres(t.across);
    const double depth = metres(t.depth);
    // Reaches 0.4 m out of the open side and 0.2 m past the far end. For the parallel bay, 6.7 by
    // 2.3 m and one turn, the box is 2.9 m in x and 6.7 m in z.
    Band entry = bandInFrame(-across / 2, across / 2, -depth / 2 - 0.4, depth / 2 + 0.2, turns);
    children.push_back({{"name", "BayEntry"},
                        {"tag", "parkingenter"},
                        {"components", json::array({box(v3m(entry.sizeX, 2.5, entry.sizeZ),
                                                        v3m(entry.x, 1.25, entry.z), true),
                                                    {{"type", "Marker"}, {"shape", "bayOutline"}}})}});
    // A strip 0.5 m deep over the bay's mouth, kept 0.3 m clear of each side line.
    Band marker = bandInFrame(-across / 2 + 0.3, across / 2 - 0.3, -depth / 2 - 0.1, -depth / 2 + 0.4, turns);
    children.push_back({{"name", "Direction"},
                        {"tag", "directions"},
                        {"components", json::array({box(v3m(marker.sizeX, 2.5, marker.sizeZ),
                                                        v3m(marker.x, 1.25, marker.z), true),
                                                    {{"type", "Marker"}, {"shape", "groundArrow"}}})}});
    // Half the width of the outline strips, which are centred on the bay's edges and so 0.14 m
    // wide.
    const double h = 0.07;
    const Band strips[] = {
        bandInFrame(-across / 2 - h, -across / 2 + h, -depth / 2, depth / 2, turns),
        bandInFrame(across / 2 - h, across / 2 + h, -depth / 2, depth / 2, turns),
        bandInFrame(-across / 2, across / 2, -depth / 2 - h, -depth / 2 + h, turns),
        bandInFrame(-across / 2, across / 2, depth / 2 - h, depth / 2 + h, turns),
    };
    json outline = json::array();
    for (int i = 0; i < 4; ++i) {
        const Band& s = strips[i];
        outline.push_back(
            {{"name", "Strip" + std::to_string(i + 1)},
             {"position", v3m(s.x, 0.03, s.z)},
             {"components", json::array({mesh("box", v3m(s.sizeX, 0.01, s.sizeZ), "bay_idle")})}});
    }
    children.push_back({{"name", "Outline"}, {"children", outline}});
    return {{"name", "Parking"},
            {"active", false},
            {"position", v3(t.bay.x, 0, t.bay.z)},
            {"rotation", json::array({0, ((t.facing % 360) + 360) % 360, 0})},
            {"children", children}};
}

json gateObject(int i, const Spot& s, int width) {
    json g = placed("Gate" + std::to_string(i + 1), s, 0);
    // The box's centre is half its height up, so the trigger stands on the ground. The gate itself
    // is given no tag here.
    g["components"] = json::array({box(v3(width, 300, 100), v3(0, 150, 0), true),
                                   {{"type", "Marker"},
                                    {"shape", "floatingArrow"},
                                    {"whileTagged", "currentcheckpoint"},
                                    {"highlight", true}}});
    // json::array is spelled out because a bare braced list can be read as an object, or as its
    // single item, instead of a list.
    g["children"] = json::array(
        {{{"name", "Arch"}, {"components", json::array({mesh("gate", v3(width, 320, 30), "gate")})}}});
    return g;
}

json areaObject(const std::string& name, const Area& a, int y, json components) {
    json o = {{"name", name}, {"position", v3(a.x, y, a.z)}};
    o["components"] = std::move(components);
    return o;
}

json courseObjects(const DailyCourse& c) {
    const Extent e = extentOf(c);
    const int groundX = e.x1 - e.x0 + 2 * kGroundMargin;
    const int groundZ = e.z1 - e.z0 + 2 * kGroundMargin;
    json objects = json::array();
    // The offset of half the thickness puts the ground's top at height 0, for the mesh and the
    // collider alike.
    objects.push_back(areaObject("Ground", {(e.x0 + e.x1) / 2, (e.z0 + e.z1) / 2, 0, 0, 0}, 0,
                                 json::array({mesh("box", v3(groundX, 50, groundZ), "grass", v3(0, -25, 0)),
                                              box(v3(groundX, 50, groundZ), v3(0, -25, 0))})));
    for (std::size_t i = 0; i < c.roads.size(); ++i) {
        const Area& r = c.roads[i];
        // A 10 thick box centred at -3 has its top at 2, just above the ground, so the two
        // surfaces do not share a height and flicker.
        json road = areaObject("Road" + std::to_string(i + 1), r, 0,
                               json::array({mesh("box", v3(r.sizeX, 10, r.sizeZ), "asphalt", v3(0, -3, 0)),
                                            box(v3(r.sizeX, 10, r.sizeZ), v3(0, -3, 0))}));
        road["tag"] = "road";
        objects.push_back(road);
    }
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const Area& l = c.lines[i];
        json paint =
            areaObject("Paint" + std::to_string(i + 1), l, 0,
                       json::array({mesh("box", v3m(metres(l.sizeX), 0.01, metres(l.sizeZ)), "paint")}));
        // Set in metres directly, since areaObject takes whole centimetres. The paint spans 0.021
        // to 0.031 m, just above the road's top at 0.02, and has no collider.
        paint["position"][1] = 0.026;
        objects.push_back(paint);
    }
    for (std::size_t i = 0; i < c.walls.size(); ++i) {
        const Area& w = c.walls[i];
        // Raised by half its height so that the wall stands on the ground.
        json wall = areaObject(
            "Wall" + std::to_string(i + 1), w, 0,
            json::array({mesh("box", v3(w.sizeX, w.height, w.sizeZ), "concrete", v3(0, w.height / 2, 0)),
                         box(v3(w.sizeX, w.height, w.sizeZ), v3(0, w.height / 2, 0))}));
        wall["tag"] = "wall";
        objects.push_back(wall);
    }
    return objects;
}

json hurdleObjects(const DailyCourse& c, bool night) {
    json objects = json::array();
    std::vector<std::pair<int, int>> cones = c.cones;
    if (night) {
        // Added after the day's cones, so those keep the same names in both modes.
        cones.insert(cones.end(), c.nightCones.begin(), c.nightCones.end());
    }
    for (std::size_t i = 0; i < cones.size(); ++i) {
        objects.push_back({{"name", "Cone" + std::to_string(i + 1)},
                           {"template", "Cone"},
                           {"position", v3(cones[i].first, 0, cones[i].second)}});
    }
    for (std::size_t i = 0; i < c.parked.size(); ++i) {
        json car = placed("ParkedCar" + std::to_string(i + 1), c.parked[i].first, 0);
        // Colours are bay indices and can pass 3; the remainder keeps them on templates 0 to 3, so
        // 6 uses ParkedCar2.
        car["template"] = "ParkedCar" + std::to_string(c.parked[i].second % 4);
        objects.push_back(car);
    }
    return objects;
}

json boundObjects(const DailyCourse& c) {
    Extent e = extentOf(c);
    const int x0 = e.x0 - kBoundsMargin;
    const int z0 = e.z0 - kBoundsMargin;
    const int x1 = e.x1 + kBoundsMargin;
    const int z1 = e.z1 + kBoundsMargin;
    const int cx = (x0 + x1) / 2;
    const int cz = (z0 + z1) / 2;
    // The extra 200 covers the thickness of the two sides met at the corners, so the ring of
    // triggers has no gap there.
    const int w = x1 - x0 + 200;
    const int l = z1 - z0 + 200;
    struct Side {
        const char* name;
        int x, z, sizeX, sizeZ;
    };
    // Each side's centre is half its thickness outside the edge, so its inner face lies exactly on
    // the margin.
    const Side sides[] = {{"North", cx, z1 + 50, w, 100},
                          {"South", cx, z0 - 50, w, 100},
                          {"East", x1 + 50, cz, 100, l},
                          {"West", x0 - 50, cz, 100, l}};
    json objects = json::array();
    for (const Side& s : sides) {
        objects.push_back(
            {{"name", s.name},
             {"tag", "over"},
             {"position", v3(s.x, 0, s.z)},
             {"components", json::array({box(v3(s.sizeX, 400, s.sizeZ), v3(0, 200, 0), true)})}});
    }
    return objects;
}

}  // namespace

DailyCourse DailyCourse::generate(std::uint64_t seed, int candidate) {
    // Spreads the candidates of one seed over neighbouring generator seeds: seed 5 with candidate
    // 2 gives 5000017. Candidates from 0 to 1000002 do not run into the next seed's, and a large
    // product wraps, as it is unsigned.
    DailyRandom random(seed * 1000003ull + static_cast<std::uint64_t>(candidate));
    DailyCourse c;
    Builder b(c, random);
    // The cast relies on the three kinds being numbered 0 to 2; a new kind needs a larger bound
    // here and its own case below.
    c.kind = static_cast<Kind>(random.below(3));
    switch (c.kind) {
        case Kind::EndRow:
            endRow(b, random, c);
            break;
        case Kind::Lot:
            lot(b, random, c);
            break;
        case Kind::Parallel:
            parallel(b, random, c);
            break;
    }
    return c;
}

json DailyCourse::layout(bool night) const {
    json checkpoints = json::array();
    for (std::size_t i = 0; i < gates.size(); ++i) {
        checkpoints.push_back(gateObject(static_cast<int>(i), gates[i].first, gates[i].second));
    }
    // Stands 1 m above the bay with the bay's yaw, not the car's facing, so it is the same for
    // nose in and backed in.
    json view = placed("CompletionView", target.bay, 100);
    view["tag"] = "levelcompcam";
    json children = json::array({
        placed("vehiclepos", {0, 0, 0}, kSpawnHeight),
        {{"name", "checkpoints"}, {"children", checkpoints}},
        parkingObject(target),
        {{"name", "Course"}, {"children", courseObjects(*this)}},
        {{"name", "Hurdles"}, {"children", hurdleObjects(*this, night)}},
        {{"name", "Scoring"}, {"children", json::array()}},
        {{"name", "Bounds"}, {"children", boundObjects(*this)}},
        view,
    });
    return {{"name", "Daily"},
            {"comment", title},
            {"active", false},
            {"position", v3(0, 0, 0)},
            {"children", children}};
}

}  // namespace game
