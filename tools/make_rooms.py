#!/usr/bin/env python3
"""Draws the rooms the player decorates, and writes their configuration:
  content/Rooms/<room>/background.png   the room picture; every colourable object is drawn in greys
                                        around 0.5, which the room shader tints (0.5 grey leaves it as is)
  content/Rooms/<room>/<object>.png     one mask per object (white, its coverage in the alpha channel)
  content/Rooms/<room>/alpha.png        the picture's outline (alpha channel)
The masks are drawn at the picture's size and kept at half of it (the shader samples them over the whole
picture whatever their size), which quarters what a visit decodes.
  content/config/RoomsSettings.json     the rooms in order: ids, paths, prices, colours, edit points
The pictures are 540x960 pixels at 100 pixels per world unit, centred on the room camera, so an edit
point's world position is ((x - 270) / 100, (480 - y) / 100) for a pixel x, y counted from the top.
The same input always draws the same files.
Run from the repository root: python3 tools/make_rooms.py
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_popup_kit as kit  # noqa: E402

W, H = 540, 960
PPU = 100.0
CARD = (14, 104, 526, 736)  # the room's outline: left, top, right, bottom
CARD_RADIUS = 44
WALL_BOTTOM = 486           # where the back wall meets the floor
OUT = os.path.join("content", "Rooms")
CONFIG = os.path.join("content", "config", "RoomsSettings.json")


# ---------------------------------------------------------------- pictures


class Picture:
    """Straight-alpha RGBA in floats 0..1, rows from the top."""

    def __init__(self, fill=(0.0, 0.0, 0.0, 0.0)):
        self.px = [list(fill) * W for _ in range(H)]

    def over(self, x, y, rgb, a):
        if a <= 0:
            return
        row = self.px[y]
        i = x * 4
        da = row[i + 3]
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        k = da * (1 - a)
        row[i] = (rgb[0] * a + row[i] * k) / oa
        row[i + 1] = (rgb[1] * a + row[i + 1] * k) / oa
        row[i + 2] = (rgb[2] * a + row[i + 2] * k) / oa
        row[i + 3] = oa

    def cover(self, x, y, a):
        # Masks: coverage only grows.
        row = self.px[y]
        i = x * 4
        row[i] = row[i + 1] = row[i + 2] = 1.0
        row[i + 3] = max(row[i + 3], a)

    def erase(self, x, y, a):
        row = self.px[y]
        row[x * 4 + 3] *= 1.0 - a

    def save(self, path, half=False):
        rows, width = self.px, W
        if half:
            rows, width = [self.halved(y) for y in range(0, H, 2)], W // 2
        raw = bytearray()
        for row in rows:
            raw.append(0)
            raw += bytes(max(0, min(255, int(v * 255 + 0.5))) for v in row)

        def chunk(kind, data):
            c = kind + data
            return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

        head = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) +
                    chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


    def halved(self, y):
        # One row of the picture at half size: each pixel the mean of a 2x2 block.
        a, b = self.px[y], self.px[y + 1]
        return [(a[i] + a[i + 4] + b[i] + b[i + 4]) / 4 for x in range(0, W * 4, 8) for i in range(x, x + 4)]


# A shape is (signed distance function, bounding box); distances in pixels, negative inside.


def rrect(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        if qx <= 0 and qy <= 0:
            return max(qx, qy) - r
        return math.hypot(max(qx, 0), max(qy, 0)) - r

    return sdf, (x0, y0, x1, y1)


def ellipse(cx, cy, rx, ry):
    def sdf(px, py):
        dx, dy = (px - cx) / rx, (py - cy) / ry
        d = math.hypot(dx, dy)
        return (d - 1) * min(rx, ry)

    return sdf, (cx - rx, cy - ry, cx + rx, cy + ry)


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return kit.polygon(points), (min(xs), min(ys), max(xs), max(ys))


def pixels(shape):
    sdf, (x0, y0, x1, y1) = shape
    for y in range(max(0, int(y0) - 1), min(H, int(math.ceil(y1)) + 2)):
        for x in range(max(0, int(x0) - 1), min(W, int(math.ceil(x1)) + 2)):
            cov = 0.5 - sdf(x + 0.5, y + 0.5)
            if cov > 0:
                yield x, y, min(cov, 1.0)


def paint(pic, shape, color, alpha=1.0):
    # `color` is an RGB tuple or a function of (x, y) giving one.
    for x, y, cov in pixels(shape):
        rgb = color(x, y) if callable(color) else color
        pic.over(x, y, rgb, cov * alpha)


def grey(v):
    return (v, v, v)


def vertical(top, bottom, y0, y1):
    def color(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(y1 - y0, 1)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))

    return color


def shaded(base, light, y0, y1):
    # A grey that is lighter at the top of the part, for a bit of volume once tinted.
    def color(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(y1 - y0, 1)))
        v = base + light * (0.5 - t)
        return (v, v, v)

    return color


def rgb(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgba(hex_text):
    return [round(c, 3) for c in rgb(hex_text)] + [1.0]


# ---------------------------------------------------------------- the room parts


class Room:
    def __init__(self, folder, room_id, backdrop):
        self.folder = folder
        self.room_id = room_id
        self.bg = Picture((*backdrop, 1.0))
        self.objects = []  # (name, price, colours, point, mask)

    def object(self, name, price, colours, point):
        mask = Picture()
        self.objects.append((name, price, colours, point, mask))
        return mask

    def part(self, mask, shape, shade):
        # A part of a colourable object: drawn grey in the picture, covered in the object's mask and cut
        # out of the masks of what it stands in front of.
        paint(self.bg, shape, shade)
        others = [m for _, _, _, _, m in self.objects if m is not mask]
        for x, y, cov in pixels(shape):
            mask.cover(x, y, cov)
            for other in others:
                other.erase(x, y, cov)

    def deco(self, shape, color, alpha=1.0, cut=True):
        # A detail of its own colour, which no tint reaches; a shadow or a glow (cut=False) lets the tint
        # under it through.
        paint(self.bg, shape, color, alpha)
        if not cut:
            return
        masks = [m for _, _, _, _, m in self.objects]
        for x, y, cov in pixels(shape):
            for mask in masks:
                mask.erase(x, y, cov * alpha)

    def unmask(self, mask, shape, color):
        self.deco(shape, color)

    def write(self):
        folder = os.path.join(OUT, self.folder)
        os.makedirs(folder, exist_ok=True)
        self.bg.save(os.path.join(folder, "background.png"))
        alpha = Picture()
        for x, y, cov in pixels(rrect(*CARD, CARD_RADIUS)):
            alpha.cover(x, y, cov)
        alpha.save(os.path.join(folder, "alpha.png"), half=True)
        records = []
        for name, price, colours, (px, py), mask in self.objects:
            mask.save(os.path.join(folder, name + ".png"), half=True)
            records.append({
                "ObjectMaskPath": "Rooms/%s/%s" % (self.folder, name),
                "ObjectMaskName": name,
                "Price": price,
                "Colors": [dict(zip("xyzw", rgba(c))) for c in colours],
                "EditPointPosition": {"x": round((px - W / 2) / PPU, 2), "y": round((H / 2 - py) / PPU, 2),
                                      "z": 0},
            })
        return {
            "RoomID": self.room_id,
            "MainBgPath": "Rooms/%s/background" % self.folder,
            "AlphaMaskPath": "Rooms/%s/alpha" % self.folder,
            "RoomObjectSettings": records,
        }


def wall(room, name, price, colours, pattern):
    # The back wall as an object: grey wallpaper with a faint pattern, a skirting board under it.
    mask = room.object(name, price, colours, (470, 160))
    x0, y0, x1, y1 = CARD
    room.part(mask, rrect(x0, y0, x1, WALL_BOTTOM), shaded(0.5, 0.06, y0, WALL_BOTTOM))
    if pattern == "stripes":
        for x in range(x0 + 18, x1, 44):
            room.part(mask, rrect(x, y0, x + 14, WALL_BOTTOM), grey(0.54))
    elif pattern == "dots":
        for row, y in enumerate(range(y0 + 30, WALL_BOTTOM - 20, 48)):
            for x in range(x0 + 26 + (row % 2) * 24, x1 - 10, 48):
                room.part(mask, ellipse(x, y, 5, 5), grey(0.55))
    elif pattern == "tiles":
        for y in range(y0, WALL_BOTTOM, 40):
            room.part(mask, rrect(x0, y, x1, y + 3), grey(0.58))
        for x in range(x0, x1, 40):
            room.part(mask, rrect(x, y0, x + 3, WALL_BOTTOM), grey(0.58))
    room.deco(rrect(x0, WALL_BOTTOM - 14, x1, WALL_BOTTOM + 2), rgb("f4efe6"))
    room.deco(rrect(x0, WALL_BOTTOM + 2, x1, WALL_BOTTOM + 6), rgb("c9bba8"))
    return mask


def wooden_floor(room, light, dark):
    x0, _, x1, y1 = CARD
    room.deco(rrect(x0, WALL_BOTTOM + 6, x1, y1), vertical(light, dark, WALL_BOTTOM, y1))
    for i, y in enumerate(range(WALL_BOTTOM + 36, y1, 34)):
        room.deco(rrect(x0, y, x1, y + 2), dark, 0.5, cut=False)
        for x in range(x0 + (i % 2) * 60 + 40, x1, 120):
            room.deco(rrect(x, y - 32, x + 2, y), dark, 0.35, cut=False)


def window(room, x0, y0, x1, y1, sky_top, sky_bottom):
    room.deco(rrect(x0 - 10, y0 - 10, x1 + 10, y1 + 14, 8), rgb("f7f3ec"))
    room.deco(rrect(x0, y0, x1, y1, 4), vertical(sky_top, sky_bottom, y0, y1))
    room.deco(ellipse(x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.35, 26, 12), rgb("ffffff"), 0.85)
    room.deco(ellipse(x0 + (x1 - x0) * 0.42, y0 + (y1 - y0) * 0.3, 20, 14), rgb("ffffff"), 0.85)
    room.deco(rrect((x0 + x1) / 2 - 4, y0, (x0 + x1) / 2 + 4, y1), rgb("f7f3ec"))
    room.deco(rrect(x0, (y0 + y1) / 2 - 4, x1, (y0 + y1) / 2 + 4), rgb("f7f3ec"))
    room.deco(rrect(x0 - 16, y1 + 8, x1 + 16, y1 + 20, 4), rgb("e9e1d4"))


def plant(room, cx, base_y, scale=1.0):
    s = scale
    room.deco(polygon([(cx - 22 * s, base_y - 44 * s), (cx + 22 * s, base_y - 44 * s), (cx + 16 * s, base_y),
                       (cx - 16 * s, base_y)]), rgb("c8643b"))
    room.deco(rrect(cx - 25 * s, base_y - 50 * s, cx + 25 * s, base_y - 40 * s, 3), rgb("b2542f"))
    for dx, dy, rx, ry, c in ((-18, -78, 16, 30, "4f8a4b"), (16, -82, 15, 32, "5e9e55"), (0, -100, 14, 36, "6cae5f"),
                              (-6, -70, 12, 22, "3f7a40")):
        room.deco(ellipse(cx + dx * s, base_y + dy * s, rx * s, ry * s), rgb(c))


def frame(room, x0, y0, x1, y1, art):
    room.deco(rrect(x0 - 6, y0 - 6, x1 + 6, y1 + 6, 3), rgb("8a6a4c"))
    room.deco(rrect(x0, y0, x1, y1), rgb(art[0]))
    room.deco(ellipse((x0 + x1) / 2 + 6, (y0 + y1) / 2 - 4, (x1 - x0) * 0.22, (y1 - y0) * 0.22), rgb(art[1]))
    room.deco(polygon([(x0, y1), (x0 + (x1 - x0) * 0.45, y0 + (y1 - y0) * 0.45), (x1, y1)]), rgb(art[2]))


def shadow(room, cx, cy, rx, ry):
    room.deco(ellipse(cx, cy, rx, ry), (0.15, 0.1, 0.08), 0.22, cut=False)


# ---------------------------------------------------------------- the rooms

# Prices follow the coins a player earns: the first room is done in a few dozen early levels (its cheapest
# object, the room tutorial's sofa, within the starting coins), each later room costs more, as later levels
# pay more.

# Colour families that sit well together on a warm picture; each object offers a few of them.
TEAL, MUSTARD, CORAL, NAVY, SAGE, BLUSH = "2f8f8b", "e0a93a", "e8745f", "34507e", "8fae86", "e9a7a4"
TERRACOTTA, OLIVE, SKY, PLUM, CREAM, MINT = "c8643b", "8a9a3b", "6fa8dc", "7d4e7a", "f1e3c6", "9fd8c3"
LILAC, BUTTER, SAND, RUST, FOREST, PEACH = "b9a3d6", "f3d36b", "d9c09a", "b5532d", "3f7a52", "f4b183"


def living_room():
    room = Room("living", 1, rgb("efe6da"))
    wall(room, "wall", 260, [SAGE, BLUSH, SKY, SAND, LILAC], "stripes")
    wooden_floor(room, rgb("c89a6c"), rgb("a8784e"))
    window(room, 300, 170, 450, 330, rgb("8fc5ec"), rgb("d6ecf8"))
    frame(room, 70, 180, 170, 260, ("f3d9a8", "e8745f", "5e9e55"))

    rug = room.object("rug", 140, [TERRACOTTA, NAVY, MUSTARD, TEAL], (270, 690))
    room.part(rug, ellipse(270, 662, 210, 44), grey(0.5))
    room.part(rug, ellipse(270, 662, 168, 32), grey(0.58))
    room.part(rug, ellipse(270, 662, 110, 20), grey(0.46))

    sofa = room.object("sofa", 100, [TEAL, MUSTARD, CORAL, NAVY, SAGE], (180, 470))
    shadow(room, 200, 628, 170, 16)
    room.part(sofa, rrect(44, 400, 356, 520, 30), shaded(0.48, 0.08, 400, 520))        # back
    room.part(sofa, rrect(40, 500, 360, 600, 18), shaded(0.5, 0.06, 500, 600))         # seat
    room.part(sofa, rrect(30, 470, 86, 610, 24), shaded(0.54, 0.08, 470, 610))         # arms
    room.part(sofa, rrect(314, 470, 370, 610, 24), shaded(0.54, 0.08, 470, 610))
    room.part(sofa, rrect(92, 500, 198, 530, 10), grey(0.56))                          # cushions
    room.part(sofa, rrect(202, 500, 308, 530, 10), grey(0.56))
    for x in (56, 336):
        room.deco(rrect(x - 6, 608, x + 6, 630, 3), rgb("6b4a31"))
    room.deco(rrect(110, 440, 170, 494, 14), rgb("f1e3c6"))  # a throw pillow of its own colour

    lamp = room.object("lamp", 120, [MUSTARD, CREAM, CORAL, MINT], (455, 300))
    room.deco(rrect(451, 330, 459, 600), rgb("5a4636"))
    room.deco(ellipse(455, 604, 34, 8), rgb("5a4636"))
    room.part(lamp, polygon([(420, 330), (490, 330), (474, 270), (436, 270)]), shaded(0.52, 0.1, 270, 330))

    table = room.object("table", 160, [TEAL, CORAL, NAVY, OLIVE, SAND], (400, 575))
    shadow(room, 430, 640, 70, 10)
    room.part(table, ellipse(430, 560, 70, 16), grey(0.56))
    room.part(table, rrect(372, 560, 488, 572, 4), grey(0.44))
    room.part(table, rrect(380, 566, 390, 636, 3), grey(0.46))
    room.part(table, rrect(470, 566, 480, 636, 3), grey(0.46))
    room.deco(ellipse(410, 548, 14, 6), rgb("f4efe6"))
    plant(room, 470, 560, 0.45)
    return room


def kitchen():
    room = Room("kitchen", 2, rgb("eee7dc"))
    wall(room, "wall", 420, [MINT, BUTTER, BLUSH, SKY], "tiles")
    wooden_floor(room, rgb("d7c2a4"), rgb("b59c7b"))
    window(room, 200, 160, 340, 290, rgb("f4c38b"), rgb("fbe6c8"))

    cupboards = room.object("cupboards", 270, [TEAL, SAGE, NAVY, CREAM, CORAL], (110, 230))
    for x in (40, 160):
        room.part(cupboards, rrect(x, 150, x + 110, 300, 8), shaded(0.5, 0.08, 150, 300))
        room.deco(rrect(x + 86, 200, x + 94, 250, 3), rgb("c7c1b6"))
    counter_top = rgb("f0ece4")
    room.deco(rrect(30, 390, 510, 408, 4), counter_top)

    cabinets = room.object("cabinets", 230, [TEAL, SAGE, NAVY, CREAM, CORAL, MUSTARD], (140, 470))
    room.part(cabinets, rrect(36, 408, 330, 560, 6), shaded(0.5, 0.06, 408, 560))
    for x in (36, 134, 232):
        room.unmask(cabinets, rrect(x + 2, 410, x + 4, 558), rgb("9b958b"))
        room.unmask(cabinets, rrect(x + 40, 424, x + 58, 430, 2), rgb("c7c1b6"))
    room.deco(rrect(36, 556, 330, 566), rgb("6d655a"))

    fridge = room.object("fridge", 300, [CREAM, MINT, CORAL, SKY], (430, 330))
    shadow(room, 430, 568, 80, 10)
    room.part(fridge, rrect(360, 190, 500, 562, 16), shaded(0.52, 0.1, 190, 562))
    room.unmask(fridge, rrect(362, 318, 498, 324), rgb("9b958b"))
    room.unmask(fridge, rrect(374, 250, 382, 300, 3), rgb("d8d3ca"))
    room.unmask(fridge, rrect(374, 340, 382, 410, 3), rgb("d8d3ca"))

    table = room.object("table", 180, [SAND, TERRACOTTA, OLIVE, NAVY], (200, 630))
    shadow(room, 230, 700, 150, 14)
    room.part(table, rrect(90, 600, 370, 620, 6), grey(0.56))
    room.part(table, rrect(104, 618, 116, 700, 3), grey(0.46))
    room.part(table, rrect(344, 618, 356, 700, 3), grey(0.46))
    room.deco(ellipse(170, 596, 26, 8), rgb("f7f3ec"))
    room.deco(ellipse(260, 590, 16, 14), rgb("e8745f"))

    chairs = room.object("chairs", 150, [CORAL, MUSTARD, TEAL, PLUM, SAGE], (420, 620))
    for x in (400, 470):
        room.part(chairs, rrect(x, 560, x + 50, 580, 6), grey(0.5))
        room.part(chairs, rrect(x + 4, 500, x + 12, 640, 3), grey(0.44))
        room.part(chairs, rrect(x + 38, 580, x + 46, 640, 3), grey(0.44))
        room.part(chairs, rrect(x, 496, x + 50, 520, 6), grey(0.54))
    return room


def bedroom():
    room = Room("bedroom", 3, rgb("ece4ea"))
    wall(room, "wall", 600, [LILAC, BLUSH, SKY, MINT, BUTTER], "dots")
    wooden_floor(room, rgb("bf9670"), rgb("9c7352"))

    curtains = room.object("curtains", 320, [PLUM, TEAL, BLUSH, MUSTARD, NAVY], (400, 210))
    room.deco(rrect(330, 170, 470, 330, 4), vertical(rgb("2d3e6e"), rgb("6a6fae"), 170, 330))
    for sx, sy in ((360, 200), (420, 230), (395, 280), (450, 190)):
        room.deco(ellipse(sx, sy, 2, 2), rgb("ffffff"))
    room.deco(ellipse(440, 214, 14, 14), rgb("f7efc8"))
    room.deco(rrect(300, 140, 500, 148, 3), rgb("6b4a31"))
    room.part(curtains, polygon([(304, 146), (350, 146), (340, 350), (300, 356)]), shaded(0.5, 0.08, 146, 356))
    room.part(curtains, polygon([(450, 146), (496, 146), (500, 356), (460, 350)]), shaded(0.5, 0.08, 146, 356))

    wardrobe = room.object("wardrobe", 440, [SAND, CREAM, SAGE, NAVY], (110, 330))
    shadow(room, 110, 596, 86, 10)
    room.part(wardrobe, rrect(30, 170, 190, 588, 8), shaded(0.5, 0.06, 170, 588))
    room.unmask(wardrobe, rrect(108, 182, 112, 576), rgb("6d5a48"))
    room.unmask(wardrobe, rrect(94, 360, 100, 400, 2), rgb("d8c7a6"))
    room.unmask(wardrobe, rrect(120, 360, 126, 400, 2), rgb("d8c7a6"))

    bed = room.object("bed", 360, [SAND, NAVY, TERRACOTTA, SAGE, CREAM], (300, 430))
    shadow(room, 340, 690, 170, 16)
    room.part(bed, rrect(200, 400, 480, 470, 24), shaded(0.5, 0.08, 400, 470))       # headboard
    room.part(bed, rrect(200, 600, 500, 690, 10), shaded(0.48, 0.06, 600, 690))       # frame
    room.deco(rrect(216, 470, 486, 604, 14), rgb("f7f3ee"))                           # sheet
    room.deco(rrect(230, 478, 320, 520, 16), rgb("ffffff"))                           # pillows
    room.deco(rrect(340, 478, 430, 520, 16), rgb("ffffff"))

    blanket = room.object("blanket", 260, [BLUSH, TEAL, MUSTARD, LILAC, CORAL, MINT], (360, 575))
    room.part(blanket, rrect(210, 530, 494, 640, 14), shaded(0.5, 0.08, 530, 640))
    for x in range(226, 480, 36):
        room.part(blanket, rrect(x, 540, x + 18, 630, 6), grey(0.56))

    nightstand = room.object("nightstand", 220, [TEAL, CORAL, SAND, MUSTARD], (150, 640))
    room.part(nightstand, rrect(110, 604, 190, 690, 6), grey(0.5))
    room.unmask(nightstand, rrect(140, 640, 160, 646, 2), rgb("d8c7a6"))
    room.deco(rrect(144, 560, 156, 604), rgb("7a6a5c"))
    room.deco(polygon([(126, 566), (174, 566), (164, 530), (136, 530)]), rgb("fbe7b4"))
    return room


def bathroom():
    room = Room("bath", 4, rgb("e3ecee"))
    wall(room, "tiles", 750, [SKY, MINT, CREAM, BLUSH], "tiles")
    x0, _, x1, y1 = CARD
    room.deco(rrect(x0, WALL_BOTTOM + 6, x1, y1), vertical(rgb("d9dee2"), rgb("b9c2c8"), WALL_BOTTOM, y1))
    for i, y in enumerate(range(WALL_BOTTOM + 40, y1, 44)):
        room.deco(rrect(x0, y, x1, y + 2), rgb("9fa9b0"), 0.6)

    mirror = room.object("mirror", 660, [MUSTARD, TEAL, CORAL, SAND], (120, 180))
    room.part(mirror, ellipse(120, 260, 74, 96), grey(0.5))
    room.unmask(mirror, ellipse(120, 260, 60, 82), vertical(rgb("d8eef5"), rgb("a9cfdc"), 180, 340))
    room.deco(polygon([(90, 220), (104, 206), (150, 290), (136, 304)]), rgb("ffffff"), 0.5)
    room.deco(rrect(60, 380, 180, 400, 6), rgb("f7f7f4"))
    room.deco(rrect(76, 400, 164, 520, 8), rgb("eeeeea"))

    tub = room.object("tub", 840, [CREAM, SKY, BLUSH, MINT, NAVY], (370, 540))
    shadow(room, 360, 680, 150, 12)
    room.part(tub, rrect(210, 520, 510, 660, 40), shaded(0.52, 0.08, 520, 660))
    room.unmask(tub, rrect(224, 520, 496, 540, 8), rgb("f3f6f7"))
    room.deco(rrect(480, 440, 490, 522), rgb("b8c0c6"))
    room.deco(rrect(450, 436, 492, 446, 4), rgb("b8c0c6"))
    for bx, by, r in ((270, 512, 14), (300, 506, 18), (334, 514, 12), (380, 508, 16)):
        room.deco(ellipse(bx, by, r, r), rgb("ffffff"), 0.9)
    for fx in (240, 480):
        room.deco(rrect(fx - 8, 654, fx + 8, 676, 4), rgb("c9a24a"))

    towel = room.object("towel", 570, [CORAL, MUSTARD, TEAL, LILAC, SAGE], (270, 300))
    room.deco(rrect(220, 240, 320, 248, 3), rgb("b8c0c6"))
    room.part(towel, rrect(232, 244, 308, 380, 8), shaded(0.5, 0.08, 244, 380))
    for y in (340, 356):
        room.part(towel, rrect(232, y, 308, y + 6), grey(0.58))
    plant(room, 440, 420, 0.6)
    return room


def terrace():
    room = Room("terrace", 5, rgb("e6eddc"))
    x0, y0, x1, y1 = CARD
    room.deco(rrect(x0, y0, x1, WALL_BOTTOM), vertical(rgb("7fbbe6"), rgb("d4ebf5"), y0, WALL_BOTTOM))
    room.deco(ellipse(430, 180, 34, 34), rgb("fff1b0"))
    for cx, cy in ((120, 170), (170, 160), (300, 200)):
        room.deco(ellipse(cx, cy, 40, 16), rgb("ffffff"), 0.9)
    room.deco(ellipse(140, WALL_BOTTOM, 200, 90), rgb("8fbf72"))
    room.deco(ellipse(420, WALL_BOTTOM + 10, 220, 80), rgb("7aae62"))
    room.deco(rrect(x0, WALL_BOTTOM - 10, x1, y1), vertical(rgb("94c276"), rgb("6f9f55"), WALL_BOTTOM, y1))

    fence = room.object("fence", 720, [CREAM, SAND, TEAL, CORAL], (80, 400))
    room.part(fence, rrect(x0, 400, x1, 412), grey(0.48))
    room.part(fence, rrect(x0, 450, x1, 462), grey(0.48))
    for x in range(x0 + 8, x1 - 10, 34):
        room.part(fence, polygon([(x, 380), (x + 10, 366), (x + 20, 380), (x + 20, 500), (x, 500)]),
                  shaded(0.52, 0.08, 366, 500))

    shed = room.object("shed", 1000, [TERRACOTTA, SKY, SAGE, NAVY, MUSTARD], (130, 330))
    shadow(room, 130, 520, 100, 10)
    room.part(shed, rrect(40, 360, 220, 516, 4), shaded(0.5, 0.06, 360, 516))
    room.deco(polygon([(26, 366), (130, 280), (234, 366)]), rgb("8a4b34"))
    room.unmask(shed, rrect(104, 420, 156, 516, 4), rgb("6b4a31"))
    room.unmask(shed, ellipse(148, 470, 4, 4), rgb("e0c07a"))
    room.unmask(shed, rrect(60, 396, 90, 426, 2), rgb("d4ebf5"))

    path = room.object("path", 670, [SAND, CREAM, TERRACOTTA, SKY], (330, 690))
    for i, (cx, cy) in enumerate(((300, 700), (350, 650), (300, 604), (348, 562), (310, 526))):
        room.part(path, ellipse(cx, cy, 44 - i * 4, 18 - i * 2), shaded(0.5, 0.08, cy - 18, cy + 18))

    bench = room.object("bench", 620, [TEAL, CORAL, MUSTARD, NAVY, FOREST], (440, 560))
    shadow(room, 440, 640, 80, 10)
    room.part(bench, rrect(370, 580, 510, 596, 4), grey(0.52))
    room.part(bench, rrect(370, 530, 510, 546, 4), grey(0.54))
    room.part(bench, rrect(370, 552, 510, 566, 4), grey(0.54))
    for x in (380, 490):
        room.part(bench, rrect(x, 528, x + 10, 636, 3), grey(0.44))

    flowers = room.object("flowers", 580, [CORAL, LILAC, BUTTER, BLUSH, PLUM, PEACH], (200, 620))
    for cx, cy in ((160, 640), (200, 620), (240, 650), (120, 610), (250, 600), (180, 672), (90, 650)):
        room.deco(rrect(cx - 2, cy, cx + 2, cy + 40), rgb("4f8a4b"))
        room.deco(ellipse(cx + 8, cy + 24, 8, 4), rgb("5e9e55"))
        for a in range(5):
            ang = a * 2 * math.pi / 5
            room.part(flowers, ellipse(cx + 11 * math.cos(ang), cy + 11 * math.sin(ang), 8, 8), grey(0.56))
        room.deco(ellipse(cx, cy, 6, 6), rgb("f6d04d"))
    return room


def main():
    rooms = [living_room(), kitchen(), bedroom(), bathroom(), terrace()]
    records = [room.write() for room in rooms]
    with open(CONFIG, "w") as f:
        json.dump({"RoomsSettings": records}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
