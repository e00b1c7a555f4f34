"""The fifteen courses, easiest first. Every course starts at the origin facing north (+z)."""

from course import AISLE, PARALLEL_BAY, Course
from geometry import Pose

START = Pose(0.0, 0.0, 0.0)


def edge_cones(c, x, z0, z1):
    """Night: cones along a road edge (on the verge), 5 m apart."""
    c.cone_line(x, z0, x, z1, spacing=5.0, night_only=True)


def lane(c, centre, z0, z1, half=1.8, spacing=2.0):
    """A cone lane: `centre(z)` gives the lane's centre line; cones stand `half` to either side."""
    z = z0
    while z <= z1 + 1e-6:
        x = centre(z)
        c.cones.append((x - half, z))
        c.cones.append((x + half, z))
        z += spacing


def ramp(z, z0, z1, x0, x1):
    if z <= z0:
        return x0
    if z >= z1:
        return x1
    return x0 + (x1 - x0) * (z - z0) / (z1 - z0)


def straight_in():
    c = Course("Straight In", START)
    c.road(-3.5, -8, 3.5, 32)
    c.road(-8, 32, 8, 44)
    c.centre_line(0, -6, 0, 30)
    bays = c.bay_row(Pose(-2.6, 39.5, 0), 3)
    c.target_bay(bays[1], "forward", tolerance=0.45)
    c.wall(-8, 43.4, 8, 43.8, 0.9)
    c.gate(0, 16, 0)
    edge_cones(c, -4.3, 4, 28)
    edge_cones(c, 4.3, 4, 28)
    return c


def one_over():
    c = Course("One Bay Over", START)
    c.road(-3.5, -8, 3.5, 32)
    c.road(-9, 32, 9, 44)
    c.centre_line(0, -6, 0, 30)
    bays = c.bay_row(Pose(-5.2, 39.5, 0), 5)
    c.target_bay(bays[1], "forward", tolerance=0.44)
    c.wall(-9, 43.4, 9, 43.8, 0.9)
    c.score(1, 0, 8, 0)
    c.gate(0, 20, 0)
    edge_cones(c, -4.3, 4, 28)
    edge_cones(c, 4.3, 12, 28)
    return c


def first_turn():
    c = Course("First Turn", START)
    c.road(-3.5, -8, 3.5, 30)
    c.road(-3.5, 22, 46, 30)
    c.road(20, 30, 38, 35.6)
    c.centre_line(0, -6, 0, 20)
    c.centre_line(6, 26, 44, 26)
    bays = c.bay_row(Pose(23.5, 32.5, 0), 5)
    c.target_bay(bays[2], "forward", tolerance=0.42)
    c.wall(20, 36.0, 38, 36.4, 0.9)
    c.gate(0, 12, 0)
    c.gate(12, 26, 90, 8)
    edge_cones(c, -4.3, 2, 18)
    c.cone_line(14, 21.2, 40, 21.2, spacing=5.0, night_only=True)
    return c


def left_turn():
    c = Course("Left Turn", START)
    c.road(-3.5, -8, 3.5, 30)
    c.road(-46, 22, 3.5, 30)
    c.road(-38, 16.4, -20, 22)
    c.centre_line(0, -6, 0, 20)
    c.centre_line(-6, 26, -44, 26)
    bays = c.bay_row(Pose(-23.5, 19.5, 180), 5)
    c.target_bay(bays[2], "forward", tolerance=0.41)
    c.wall(-38, 15.6, -20, 16.0, 0.9)
    c.score(1, 0, 8, 0)
    c.gate(0, 16, 0)
    c.gate(-8, 26, 270, 8)
    c.score(2, -12, 26, 270, 8)
    c.gate(-19, 26, 270, 8)
    edge_cones(c, 4.3, 2, 18)
    c.cone_line(-6, 30.8, -42, 30.8, spacing=5.0, night_only=True)
    c.park_car(bays[0], colour=1)
    return c


def lot(c, z0=14, z1=46, x0=-12, x1=12):
    """A parking lot north of the start road, with an aisle along x = 0."""
    c.road(-3.5, -8, 3.5, z0)
    c.road(x0, z0, x1, z1)
    c.centre_line(0, -6, 0, z0 - 2)


def between_cars():
    c = Course("Between the Cars", START)
    lot(c)
    east = c.bay_row(Pose(AISLE / 2 + 2.5, 36.0, 90), 7)
    west = c.bay_row(Pose(-AISLE / 2 - 2.5, 20.4, 270), 7)
    c.target_bay(east[3], "forward", tolerance=0.4)
    for i, b in enumerate(east):
        if i != 3:
            c.park_car(b, reverse=(i % 3 == 1), colour=i)
    for i, b in enumerate(west):
        if i in (0, 2, 3, 5):
            c.park_car(b, colour=i + 1)
    c.wall(9.0, 17, 9.4, 39, 1.0)
    c.wall(-9.4, 17, -9.0, 39, 1.0)
    c.gate(0, 10, 0)
    c.score(1, 0, 17, 0, AISLE)
    edge_cones(c, -4.3, 2, 10)
    edge_cones(c, 4.3, 2, 10)
    return c


def back_it_in():
    c = Course("Back It In", START)
    lot(c)
    east = c.bay_row(Pose(AISLE / 2 + 2.5, 36.0, 90), 7)
    west = c.bay_row(Pose(-AISLE / 2 - 2.5, 20.4, 270), 7)
    c.target_bay(west[3], "reverse", tolerance=0.39)
    for i, b in enumerate(west):
        if i in (0, 6):
            c.park_car(b, colour=i)
    for i, b in enumerate(east):
        if i in (1, 2, 4):
            c.park_car(b, colour=i + 2)
    c.wall(9.0, 17, 9.4, 39, 1.0)
    c.wall(-9.4, 17, -9.0, 39, 1.0)
    c.gate(0, 10, 0)
    c.score(1, 0, 13, 0)
    edge_cones(c, -4.3, 2, 10)
    edge_cones(c, 4.3, 2, 10)
    return c


def angled_bays():
    c = Course("Angled Bays", START)
    c.road(-3.5, -8, 3.5, 14)
    c.road(-3.5, 14, 9.5, 44)
    c.centre_line(0, -6, 0, 12)
    bays = []
    for i in range(6):
        mouth = Pose(3.15, 17.0 + 3.0 * i, 60)
        bay = mouth.moved(along=2.5)
        bays.append(bay)
        c.line(bay.moved(across=-1.3), 0.12, 5.0)
        c.line(bay.moved(across=1.3), 0.12, 5.0)
        c.line(bay.moved(along=2.5), 2.6, 0.12)
    for k in range(6):
        c.arrows.append(Pose(0, 18 + 4 * k, 0))
    c.target_bay(bays[2], "forward", tolerance=0.38)
    for i, b in enumerate(bays):
        if i in (0, 1, 3, 5):
            c.park_car(b, colour=i)
    c.wall(9.5, 14, 9.9, 44, 1.0)
    c.wall(-3.9, 14, -3.5, 44, 1.0)
    c.gate(0, 9, 0)
    c.score(1, 0, 14, 0, 7)
    edge_cones(c, -4.3, 2, 10)
    edge_cones(c, 4.3, 2, 10)
    return c


def cone_lane():
    c = Course("Cone Lane", START)
    c.road(-4, -8, 6, 50)
    c.road(-8, 50, 8, 62)
    bays = c.bay_row(Pose(-2.6, 57.5, 0), 3)
    c.target_bay(bays[1], "forward", tolerance=0.37)
    c.wall(-8, 61.4, 8, 61.8, 0.9)

    def centre(z):
        return ramp(z, 22, 30, 0, 2) if z < 36 else ramp(z, 40, 46, 2, 0)

    lane(c, centre, 12, 46)
    c.gate(0, 6, 0)
    c.gate(2, 35, 0, 3.6)
    c.score(1, 0, 49, 0, 10)
    return c


def parallel_park():
    c = Course("Parallel Park", START)
    c.road(-3.5, -8, 3.5, 48)
    c.road(3.5, 8, 6.0, 44)
    c.centre_line(0, -6, 0, 46)
    c.wall(6.0, 8, 6.3, 44, 0.6)
    lane_x = 3.5 + 1.15
    # The parked cars stand half a metre clear of the painted bay at each end: 7.7 m between them, room
    # for the longest garage vehicle to reverse in.
    for z, colour in ((11.2, 0), (17.5, 1), (29.6, 2), (35.9, 3)):
        c.park_along(Pose(lane_x, z, 0), colour)
    bay = Pose(lane_x, 23.55, 90)
    for side in (-1, 1):
        c.line(bay.moved(across=side * PARALLEL_BAY[0] / 2), 0.12, PARALLEL_BAY[1])
    c.target_bay(bay, 0, size=PARALLEL_BAY, tolerance=0.38)
    c.gate(0, 8, 0)
    c.score(1, 0, 14, 0)
    edge_cones(c, -4.3, 2, 44)
    return c


def reverse_between():
    c = Course("Reverse Between Cars", START)
    c.road(-3.5, -8, 3.5, 20)
    c.road(-34, 20, 3.5, 40)
    c.centre_line(0, -6, 0, 18)
    north = c.bay_row(Pose(-26.2, 35.75, 0), 8)
    south = c.bay_row(Pose(-8.0, 24.25, 180), 8)
    c.target_bay(north[3], "reverse", tolerance=0.36)
    for i, b in enumerate(north):
        if i != 3 and i != 6:
            c.park_car(b, reverse=(i % 2 == 0), colour=i)
    for i, b in enumerate(south):
        if i in (1, 2, 4, 5, 7):
            c.park_car(b, colour=i + 1)
    c.wall(-34, 38.8, 3.5, 39.2, 1.0)
    c.wall(-34, 21.0, -5.5, 21.4, 1.0)
    c.wall(-34.4, 20, -34, 40, 1.0)
    c.gate(0, 10, 0)
    c.gate(-4, 30, 270, AISLE)
    c.score(2, -7, 30, 270, AISLE)
    edge_cones(c, -4.3, 2, 18)
    edge_cones(c, 4.3, 2, 18)
    return c


def courtyard():
    c = Course("Courtyard", START)
    c.road(-3.5, -8, 3.5, 20.5)
    c.road(-10, 20, 10, 40)
    c.centre_line(0, -6, 0, 18)
    c.wall(-10.4, 19.6, -2.5, 20.0, 1.6)
    c.wall(2.5, 19.6, 10.4, 20.0, 1.6)
    c.wall(-10.4, 40.0, 10.4, 40.4, 1.6)
    c.wall(-10.4, 20.0, -10.0, 40.0, 1.6)
    c.wall(10.0, 20.0, 10.4, 40.0, 1.6)
    c.wall(-4.3, 28.7, -3.7, 29.3, 2.5)
    bays = c.bay_row(Pose(-6.5, 37.5, 0), 6)
    c.target_bay(bays[5], "forward", tolerance=0.35)
    for i in range(5):
        c.park_car(bays[i], reverse=(i % 2 == 1), colour=i)
    c.park_along(Pose(-7.8, 25.5, 0), 2)
    c.score(1, 0, 6, 0)
    c.gate(0, 12, 0)
    c.gate(0, 22, 0, 5)
    edge_cones(c, -4.3, 2, 16)
    edge_cones(c, 4.3, 2, 16)
    return c


def slow_motion():
    c = Course("Slow Motion", START)
    c.road(-3.5, -8, 3.5, 60)
    c.road(-3.5, 52, 70, 60)
    c.road(66, 46, 76, 66)
    c.centre_line(0, -6, 0, 50)
    c.centre_line(6, 56, 64, 56)
    bays = c.bay_row(Pose(72.5, 61.2, 90), 5)
    c.target_bay(bays[2], "forward", tolerance=0.34)
    c.park_car(bays[1], colour=0)
    c.park_car(bays[3], colour=3)
    c.wall(76.2, 46, 76.6, 66, 1.0)
    c.score(1, 0, 15, 0)
    c.gate(0, 30, 0)
    c.gate(10, 56, 90, 8)
    c.score(2, 20, 56, 90, 8)
    c.gate(40, 56, 90, 8)
    c.score(3, 52, 56, 90, 8)
    c.slow_motion(60, 56, 90, 8)
    edge_cones(c, -4.3, 2, 48)
    edge_cones(c, 4.3, 2, 48)
    c.cone_line(8, 51.2, 62, 51.2, spacing=5.0, night_only=True)
    return c


def lane_and_reverse():
    c = Course("Lane and Reverse", START)
    c.road(-4, -8, 4, 36)
    c.road(-6, 36, 20, 56)

    def centre(z):
        return ramp(z, 14, 19, 0, -1.8) if z < 21 else ramp(z, 23, 28, -1.8, 0)

    lane(c, centre, 8, 32)
    north = c.bay_row(Pose(2.4, 51.75, 0), 6)
    south = c.bay_row(Pose(15.4, 40.25, 180), 5)
    c.target_bay(north[3], "reverse", tolerance=0.33)
    for i, b in enumerate(north):
        if i != 3:
            c.park_car(b, reverse=(i == 2), colour=i)
    for i, b in enumerate(south):
        if i in (0, 2, 3):
            c.park_car(b, colour=i + 1)
    c.wall(-6, 54.6, 20, 55.0, 1.0)
    c.wall(20, 36, 20.4, 56, 1.0)
    c.gate(0, 4, 0)
    c.gate(0, 31.5, 0, 3.6)
    c.score(2, 0, 34, 0, 8)
    return c


def parallel_finish():
    c = Course("Parallel Finish", START)
    c.road(-3.5, -8, 3.5, 40)
    c.road(-3.5, 32, 60, 40)
    c.road(10, 40, 56, 42.5)
    c.wall(10, 42.7, 56, 43.0, 0.6)
    c.centre_line(0, -6, 0, 30)
    c.centre_line(6, 36, 58, 36)
    lane_z = 40 + 1.15
    for x, colour in ((19.3, 1), (27.5, 2), (39.6, 3), (47.8, 0)):
        c.park_along(Pose(x, lane_z, 90), colour)
    bay = Pose(33.55, lane_z, 0)
    for side in (-1, 1):
        c.line(bay.moved(across=side * PARALLEL_BAY[0] / 2), 0.12, PARALLEL_BAY[1])
    c.target_bay(bay, 90, size=PARALLEL_BAY, tolerance=0.34)
    c.score(1, 0, 14, 0)
    c.gate(0, 26, 0)
    c.gate(12, 36, 90, 8)
    c.score(2, 18, 36, 90, 8)
    c.slow_motion(22, 36, 90, 8)
    edge_cones(c, -4.3, 2, 30)
    edge_cones(c, 4.3, 2, 28)
    c.cone_line(8, 31.2, 56, 31.2, spacing=5.0, night_only=True)
    return c


def grand_tour():
    c = Course("Grand Tour", START)
    c.road(-4, -8, 4, 54)
    c.road(-4, 46, 62, 54)
    c.road(60, 41, 84, 59)
    c.centre_line(6, 50, 58, 50)

    def centre(z):
        if z < 19:
            return ramp(z, 12, 19, 0, 1.5)
        if z < 31:
            return ramp(z, 23, 31, 1.5, -1.5)
        return ramp(z, 35, 41, -1.5, 0)

    lane(c, centre, 8, 41)
    north = c.bay_row(Pose(62.6, 55.75, 0), 7)
    south = c.bay_row(Pose(78.2, 44.25, 180), 7)
    c.target_bay(north[3], "reverse", tolerance=0.32)
    for i, b in enumerate(north):
        if i != 3 and i != 0:
            c.park_car(b, reverse=(i % 2 == 1), colour=i)
    for i, b in enumerate(south):
        if i in (0, 1, 3, 4, 6):
            c.park_car(b, colour=i + 2)
    c.wall(60, 58.6, 84, 59.0, 1.0)
    c.wall(62, 41.0, 84, 41.4, 1.0)
    c.wall(84, 41, 84.4, 59, 1.0)
    c.gate(0, 6, 0)
    c.score(1, 0, 40.5, 0, 3.6)
    c.gate(0, 42, 0, 3.6)
    c.gate(20, 50, 90, 8)
    c.score(2, 30, 50, 90, 8)
    c.gate(50, 50, 90, 8)
    c.score(3, 55, 50, 90, 8)
    c.gate(60, 50, 90, AISLE)
    c.slow_motion(63, 50, 90, AISLE)
    c.cone_line(8, 45.2, 56, 45.2, spacing=5.0, night_only=True)
    c.cone_line(8, 54.8, 56, 54.8, spacing=5.0, night_only=True)
    return c


COURSES = [straight_in, one_over, first_turn, left_turn, between_cars, back_it_in, angled_bays, cone_lane,
           parallel_park, reverse_between, courtyard, slow_motion, lane_and_reverse, parallel_finish, grand_tour]


def courses():
    return [make() for make in COURSES]
