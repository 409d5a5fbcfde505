#!/usr/bin/env python3
"""Generates the level content: shape files, the level lists and the theme backgrounds.

    cmake --build --preset default --target level_seeds
    python3 tools/make_levels.py [--table]  # rewrites content/StreamingAssets/LevelShapes/*.json,
                                            # content/config/levels.json and content/sprites/Backgrounds/*.png

Standard library only, plus the seed picker level_seeds (tools/level_seeds.cpp), which generates and solves
levels with the game's own code. The output is committed; run this again after changing a table below.
--table prints every level's seeds, pieces and the hints it needs.
"""

import argparse
import json
import math
import os
import struct
import subprocess
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SHAPES_DIR = os.path.join(ROOT, "content", "StreamingAssets", "LevelShapes")
CONFIG_PATH = os.path.join(ROOT, "content", "config", "levels.json")
BACKGROUNDS_DIR = os.path.join(ROOT, "content", "sprites", "Backgrounds")
SEED_TOOL = os.path.join(ROOT, "build", "default", "level_seeds")


# ---------------------------------------------------------------------------------------------- shapes
# A shape is a set of (x, y, z) cells; x right, y up, z away from the viewer.

def box(w, h, d):
    return {(x, y, z) for x in range(w) for y in range(h) for z in range(d)}


def pyramid(levels):
    cells = set()
    base = 2 * levels - 1
    for y in range(levels):
        lo, hi = y, base - y
        for x in range(lo, hi):
            for z in range(lo, hi):
                cells.add((x, y, z))
    return cells


def stairs(steps, width):
    return {(x, y, z) for x in range(steps) for y in range(x + 1) for z in range(width)}


def ring(outer, inner, depth):
    cells = set()
    c = (outer - 1) / 2.0
    for x in range(outer):
        for y in range(outer):
            r = math.hypot(x - c, y - c)
            if inner / 2.0 <= r <= outer / 2.0:
                for z in range(depth):
                    cells.add((x, y, z))
    return cells


def sphere(size):
    c = (size - 1) / 2.0
    return {(x, y, z) for x in range(size) for y in range(size) for z in range(size)
            if math.sqrt((x - c) ** 2 + (y - c) ** 2 + (z - c) ** 2) <= size / 2.0}


def octahedron(size):
    c = (size - 1) // 2
    return {(x, y, z) for x in range(size) for y in range(size) for z in range(size)
            if abs(x - c) + abs(y - c) + abs(z - c) <= c}


def cross3d(arm, thick):
    n = 2 * arm + thick
    lo, hi = arm, arm + thick
    cells = set()
    for x in range(n):
        for y in range(n):
            for z in range(n):
                inside = [lo <= v < hi for v in (x, y, z)]
                if sum(inside) >= 2:
                    cells.add((x, y, z))
    return cells


def heart(width, depth):
    cells = set()
    for x in range(width):
        for y in range(width):
            # The classic implicit heart, fitted into the square.
            u = (x + 0.5) / width * 2.6 - 1.3
            v = (y + 0.5) / width * 2.6 - 1.2
            if (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0:
                for z in range(depth):
                    cells.add((x, y, z))
    return cells


def extrude(rows, depth, scale=1):
    """Pixel art, top row first; '#' is a cell."""
    cells = set()
    height = len(rows)
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == "#":
                for sx in range(scale):
                    for sy in range(scale):
                        for z in range(depth):
                            cells.add((c * scale + sx, (height - 1 - r) * scale + sy, z))
    return cells


LETTERS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
}

ANIMALS = {
    "cat": [
        "#.....#.",
        "##...##.",
        "#######.",
        "#.#.#.#.",
        "#######.",
        ".#####..",
        ".######.",
        ".#######",
        ".##.##.#",
    ],
    "fish": [
        "....####.....",
        "..########..#",
        ".##.#######.#",
        "############.",
        ".##########.#",
        "..########..#",
        "....####.....",
    ],
    "duck": [
        "...###....",
        "..#####...",
        "..##.###..",
        "..#######.",
        "...###....",
        ".########.",
        "##########",
        "##########",
        ".########.",
    ],
    "turtle": [
        "....####.....",
        "..########...",
        ".##########.#",
        "############.",
        ".##########..",
        ".#.#....#.#..",
    ],
    "dog": [
        "##.....##.",
        "###...###.",
        ".#######..",
        ".#.###.#..",
        ".#######..",
        "..#####...",
        "..#####...",
        ".#######..",
        ".##...##..",
    ],
    "bird": [
        ".....##...",
        "....####..",
        "....#.###.",
        "##..####..",
        "#########.",
        ".########.",
        "..######..",
        "....#.#...",
    ],
}


def shapes():
    s = {
        # the hand-made levels' grids
        "tutorial_1.json": box(4, 1, 1),
        "tutorial_5.json": box(3, 3, 2),
        # boxes
        "box_2x2x2.json": box(2, 2, 2),
        "box_3x3x1.json": box(3, 3, 1),
        "box_3x3x2.json": box(3, 3, 2),
        "box_3x3x3.json": box(3, 3, 3),
        "box_4x3x2.json": box(4, 3, 2),
        "box_4x4x1.json": box(4, 4, 1),
        "box_4x4x4.json": box(4, 4, 4),
        "box_5x3x3.json": box(5, 3, 3),
        "box_5x5x5.json": box(5, 5, 5),
        "box_6x6x1.json": box(6, 6, 1),
        "box_8x8x2.json": box(8, 8, 2),
        # pyramids, stairs, solids
        "pyramid_2.json": pyramid(2),
        "pyramid_3.json": pyramid(3),
        "pyramid_4.json": pyramid(4),
        "pyramid_6.json": pyramid(6),
        "stairs_4.json": stairs(4, 2),
        "stairs_6.json": stairs(6, 3),
        "sphere_5.json": sphere(5),
        "sphere_7.json": sphere(7),
        "diamond_5.json": octahedron(5),
        "diamond_7.json": octahedron(7),
        "cross_3d.json": cross3d(2, 2),
        # rings
        "ring_6.json": ring(6, 3, 1),
        "ring_8.json": ring(8, 4, 2),
        "ring_12.json": ring(12, 7, 2),
        "ring_20.json": ring(20, 14, 2),
        # hearts
        "heart_7.json": heart(7, 1),
        "heart_11.json": heart(11, 2),
        "heart_15.json": heart(15, 2),
        "heart_20.json": heart(20, 3),
    }
    for letter, rows in LETTERS.items():
        s["letter_%s.json" % letter.lower()] = extrude(rows, 2)
    s["letter_a_big.json"] = extrude(LETTERS["A"], 2, scale=2)
    for name, rows in ANIMALS.items():
        s["%s.json" % name] = extrude(rows, 2)
    s["cat_big.json"] = extrude(ANIMALS["cat"], 3, scale=2)
    return s


def shape_document(cells):
    xs, ys, zs = zip(*cells)
    lo = (min(xs), min(ys), min(zs))
    ordered = sorted((x - lo[0], y - lo[1], z - lo[2]) for x, y, z in cells)
    top = [max(c[i] for c in ordered) for i in range(3)]
    lines = ['{"dimension":[{"width":%d,"height":%d,"depth":%d}],' % tuple(top), '"voxels":[']
    for i, (x, y, z) in enumerate(ordered):
        sep = "," if i + 1 < len(ordered) else ""
        lines.append('{"id":%d,"x":%d,"y":%d,"z":%d}%s' % (i, x, y, z, sep))
    lines.append("]}")
    return "\n".join(lines) + "\n", tuple(v + 1 for v in top)


# ---------------------------------------------------------------------------------------------- levels
# (shape, soft seed from, hard seed from, hints the hard seed's level needs). Each seed is picked by
# tools/level_seeds.cpp: the first seed from its start whose level the test solver clears with exactly that
# many reverse hints; a soft seed always needs none. The soft seed is played on the first SoftSeedLevels
# levels (GameMeta.json), the hard seed after them, also on bonus levels. Levels 1 and 5 are hand-made and
# use neither. Up to level 10 nothing needs a hint; later some levels need one and a few two, never more
# than a player holds from play (the start hints less the one the lesson spends).

AUTHORED = [
    ("tutorial_1.json", 0, 0, 0),
    ("box_3x3x1.json", 102, 1074, 0),
    ("box_2x2x2.json", 103, 1111, 0),
    ("pyramid_2.json", 104, 1148, 0),
    ("tutorial_5.json", 0, 0, 0),
    ("letter_l.json", 1222, 1222, 0),
    ("box_3x3x2.json", 1259, 1259, 0),
    ("heart_7.json", 1296, 1296, 0),
    ("box_4x4x1.json", 1333, 1333, 0),
    ("letter_t.json", 1370, 1370, 0),
    ("stairs_4.json", 1407, 1407, 0),
    ("ring_6.json", 1444, 1444, 0),
    ("box_4x3x2.json", 1481, 1481, 1),
    ("letter_h.json", 1518, 1518, 0),
    ("pyramid_3.json", 1555, 1555, 0),
    ("box_3x3x3.json", 1592, 1592, 1),
    ("fish.json", 1630, 1630, 0),
    ("letter_c.json", 1666, 1666, 0),
    ("diamond_5.json", 1703, 1703, 1),
    ("box_6x6x1.json", 1740, 1740, 0),
    ("ring_8.json", 1777, 1777, 1),
    ("letter_x.json", 1814, 1814, 0),
    ("cat.json", 1852, 1852, 1),
    ("box_5x3x3.json", 1888, 1888, 0),
    ("heart_11.json", 1927, 1927, 1),
    ("letter_a.json", 1962, 1962, 0),
    ("sphere_5.json", 2003, 2003, 1),
    ("duck.json", 2041, 2041, 1),
    ("cross_3d.json", 2075, 2075, 0),
    ("pyramid_4.json", 2110, 2110, 1),
    ("letter_o.json", 2147, 2147, 0),
    ("stairs_6.json", 2185, 2185, 1),
    ("dog.json", 2223, 2223, 2),
    ("box_4x4x4.json", 2258, 2258, 0),
    ("ring_12.json", 2295, 2295, 1),
    ("letter_s.json", 2332, 2332, 0),
    ("turtle.json", 2370, 2370, 1),
    ("heart_15.json", 2407, 2407, 2),
    ("diamond_7.json", 2443, 2443, 0),
    ("bird.json", 2481, 2481, 1),
    ("box_8x8x2.json", 2518, 2518, 0),
    ("sphere_7.json", 2554, 2554, 2),
    ("letter_a_big.json", 2600, 2600, 1),
    ("pyramid_6.json", 2675, 2675, 0),
    ("ring_20.json", 2683, 2683, 1),
    ("box_5x5x5.json", 2705, 2705, 2),
    ("heart_20.json", 20781, 20781, 0),
    ("cat_big.json", 6582, 6582, 0),
]
HAND_MADE_LEVELS = (1, 5)

# The templates of the levels past the authored list.
INFINITY = [
    ("box_4x4x4.json", 1101, 1101, 1), ("heart_15.json", 1220, 1220, 2), ("pyramid_4.json", 1304, 1304, 0),
    ("ring_12.json", 1405, 1405, 1), ("cat.json", 1506, 1506, 0), ("sphere_7.json", 1610, 1610, 2),
    ("letter_a_big.json", 1707, 1707, 1), ("turtle.json", 1808, 1808, 0), ("diamond_7.json", 1909, 1909, 1),
    ("box_8x8x2.json", 2011, 2011, 0), ("dog.json", 2111, 2111, 1), ("stairs_6.json", 2212, 2212, 0),
]

# A bonus level can follow any win but the fourth, so it is played at every level number: no hint either.
SPECIAL = [
    ("heart_7.json", 3101, 3101, 0), ("fish.json", 3203, 3203, 0), ("duck.json", 3305, 3305, 0),
    ("bird.json", 3409, 3409, 0), ("ring_8.json", 3505, 3505, 0), ("letter_o.json", 3606, 3606, 0),
]

# (name, top colour, bottom colour)
THEMES = [
    ("bg_sky", (122, 186, 242), (226, 240, 252)),
    ("bg_mint", (96, 196, 160), (222, 246, 232)),
    ("bg_sunset", (242, 128, 96), (252, 214, 160)),
    ("bg_lavender", (150, 128, 220), (232, 222, 250)),
    ("bg_sand", (222, 178, 112), (250, 238, 210)),
    ("bg_night", (30, 40, 84), (84, 98, 160)),
]
BONUS_BACKGROUND = ("bg_bonus", (250, 196, 60), (255, 244, 200))


CUBE_DISTANCE = 2.03  # the distance between cell centres in the game
SHOWN_RADIUS = 26.6   # world units the turning shape's bounding sphere should reach (the view is ~34 wide)


CUBE_HALF_DIAGONAL = 3 ** 0.5  # a cube of edge 2 reaches this far from its centre


def scale_for(cells):
    # Sizes every shape to fill the view about alike whichever way it is turned, within the zoom's bounds
    # (1 to 5). The sphere that holds the turning shape is measured over its cubes, about the centre of its
    # box (where the game turns it): a ring or an animal reaches far less than its box's corners, and sizing
    # it by them left the largest shapes small.
    xs, ys, zs = zip(*cells)
    centre = [(min(v) + max(v)) / 2.0 for v in (xs, ys, zs)]
    reach = max(math.dist(c, centre) for c in cells)
    radius = CUBE_DISTANCE * reach + CUBE_HALF_DIAGONAL
    return round(min(5.0, max(1.0, SHOWN_RADIUS / radius)), 3)


def level_record(shape, soft, hard, cells):
    return {"Scale": scale_for(cells[shape]), "Seconds": 0, "LevelShapeName": shape,
            "HardSeed": hard, "SoftSeed": soft}


# ---------------------------------------------------------------------------------------------- seeds

class SeedTool:
    """Runs the seed picker (the build target level_seeds), which generates and solves levels with the
    game's own code: the generation cannot be repeated here without drifting from it."""

    def __init__(self, path):
        if not os.access(path, os.X_OK):
            sys.exit("%s: not built; run: cmake --build --preset default --target level_seeds" % path)
        self.path = path
        self.answers = {}

    def pick(self, requests):
        """requests: (shape file, hints, from) each; answers (seed, pieces, hints) in the same order."""
        todo = sorted({r for r in requests if r not in self.answers})
        lines = "".join("pick %s %d %d\n" % (os.path.join(SHAPES_DIR, shape), hints, start)
                        for shape, hints, start in todo)
        done = subprocess.run([self.path], input=lines, capture_output=True, text=True)
        out = done.stdout.splitlines()
        if done.returncode != 0 or len(out) != len(todo):
            sys.exit("%s failed: %s" % (self.path, done.stderr.strip() or "exit %d" % done.returncode))
        for request, answer in zip(todo, out):
            if answer.startswith("error"):
                sys.exit("%s %s: %s" % (request[0], request[1:], answer))
            self.answers[request] = tuple(int(v) for v in answer.split())
        return [self.answers[r] for r in requests]


def seeded(table, tool, hand_made=()):
    """The table with its seeds picked: (shape, soft, hard, pieces, hints) per entry, the last two of the
    hard seed's level (None for hand-made levels)."""
    requests = []
    for number, (shape, soft_from, hard_from, hints) in enumerate(table, 1):
        if number not in hand_made:
            requests += [(shape, 0, soft_from), (shape, hints, hard_from)]
    answers = iter(tool.pick(requests))
    result = []
    for number, (shape, soft_from, hard_from, _) in enumerate(table, 1):
        if number in hand_made:
            result.append((shape, soft_from, hard_from, None, None))
            continue
        soft = next(answers)[0]
        hard, pieces, hints = next(answers)
        result.append((shape, soft, hard, pieces, hints))
    return result


def print_table(title, first, rows):
    print(title)
    print("  %5s  %-18s %7s %7s %6s %5s" % (first, "shape", "soft", "hard", "pieces", "hints"))
    for number, (shape, soft, hard, pieces, hints) in enumerate(rows, 1):
        if pieces is None:
            print("  %5d  %-18s %7s %7s %6s %5s" % (number, shape[:-5], "-", "-", "-", "hand-made"))
        else:
            print("  %5d  %-18s %7d %7d %6d %5d" % (number, shape[:-5], soft, hard, pieces, hints))


# ---------------------------------------------------------------------------------------------- sprites

def write_png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def background(path, top, bottom):
    width, height = 135, 240

    def pixel(x, y):
        t = y / (height - 1)
        # soft diagonal bands so the background reads as a texture, not a flat fill
        band = 0.04 * math.sin((x + y * 0.6) / 9.0)
        return bytes(max(0, min(255, int(top[i] + (bottom[i] - top[i]) * t + 255 * band))) for i in range(3))

    write_png(path, width, height, pixel)


# ---------------------------------------------------------------------------------------------- main

def main():
    parser = argparse.ArgumentParser(description="Generates the level content.")
    parser.add_argument("--seed-tool", default=SEED_TOOL,
                        help="the built seed picker (default: %(default)s)")
    parser.add_argument("--table", action="store_true", help="print each level's seeds, pieces and hints")
    args = parser.parse_args()
    tool = SeedTool(args.seed_tool)  # before anything is written

    os.makedirs(SHAPES_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(CONFIG_PATH), exist_ok=True)
    os.makedirs(BACKGROUNDS_DIR, exist_ok=True)

    all_shapes = shapes()
    for name in sorted(all_shapes):
        text, _ = shape_document(all_shapes[name])
        with open(os.path.join(SHAPES_DIR, name), "w") as f:
            f.write(text)

    for table in (AUTHORED, INFINITY, SPECIAL):
        for shape, _, _, hints in table:
            assert shape in all_shapes, shape
            assert 0 <= hints <= 2, (shape, hints)

    authored = seeded(AUTHORED, tool, HAND_MADE_LEVELS)
    infinity = seeded(INFINITY, tool)
    special = seeded(SPECIAL, tool)

    def records(rows):
        return [level_record(shape, soft, hard, all_shapes) for shape, soft, hard, _, _ in rows]

    config = {
        "GameLevels": records(authored),
        "InfinityLevelSettings": {"GameLevels": records(infinity)},
        "LevelThemes": [{"CubeMaterial": "Cube_" + name[3:].capitalize(), "BgTexturePath": name}
                        for name, _, _ in THEMES],
        "SpecialGameLevels": records(special),
        "BonusLevelBackground": BONUS_BACKGROUND[0],
    }
    with open(CONFIG_PATH, "w") as f:
        json.dump(config, f, indent=2)
        f.write("\n")

    for name, top, bottom in THEMES + [BONUS_BACKGROUND]:
        background(os.path.join(BACKGROUNDS_DIR, name + ".png"), top, bottom)

    if args.table:
        print_table("Authored levels (pieces and hints of the hard seed's level):", "level", authored)
        print_table("Templates of the levels past the authored list:", "entry", infinity)
        print_table("Bonus levels:", "entry", special)
    print("%d shapes, %d levels, %d templates, %d bonus levels, %d themes" %
          (len(all_shapes), len(AUTHORED), len(INFINITY), len(SPECIAL), len(THEMES)))


if __name__ == "__main__":
    main()
