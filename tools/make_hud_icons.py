#!/usr/bin/env python3
"""Draws the heads-up display's icons into content/Resources/Hud/: the round buttons (pause, hint, locked
hint, undo, home, the sticker album), the star, the watch-video tag, the count badge, the sound and
vibration switches (on and off), the top bar's panel and the combo bar's track and fill.
Run from the repository root: python3 tools/make_hud_icons.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join("content", "Resources", "Hud")
SS = 3  # samples per pixel each way, for smooth edges

WHITE = (255, 255, 255)
INK = (44, 52, 78)
TEAL = (38, 170, 190)
TEAL_DARK = (22, 118, 140)
GOLD = (255, 196, 46)
GOLD_DARK = (222, 142, 20)
RED = (236, 64, 76)
GREY = (150, 156, 170)
GREY_DARK = (104, 110, 126)
ORANGE = (255, 150, 40)


def png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    rows = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                chunk(b"IEND", b""))


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]

    def paint(self, inside, colour, alpha=1.0):
        """Blends `colour` over every pixel by the share of its samples where inside(x, y) holds (y down)."""
        for y in range(self.h):
            for x in range(self.w):
                n = 0
                for j in range(SS):
                    for i in range(SS):
                        if inside(x + (i + 0.5) / SS, y + (j + 0.5) / SS):
                            n += 1
                if not n:
                    continue
                a = alpha * n / (SS * SS)
                r, g, b, da = self.px[y][x]
                out = a + da * (1 - a)
                mix = [(colour[k] * a + c * da * (1 - a)) / out for k, c in enumerate((r, g, b))]
                self.px[y][x] = (mix[0], mix[1], mix[2], out)

    def save(self, name):
        rows = [[(int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)) for r, g, b, a in row]
                for row in self.px]
        png(os.path.join(OUT, name + ".png"), rows)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, a0=0.0, a1=360.0):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if not r0 <= d <= r1:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return a0 <= a <= a1 if a0 <= a1 else a >= a0 or a <= a1
    return inside


def rrect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return qx * qx + qy * qy <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def segment(ax, ay, bx, by, half):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= half
    return inside


def star_points(cx, cy, outer, inner):
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + 36 * k)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_button(face, rim):
    p = Picture(128, 128)
    p.paint(circle(64, 68, 60), rim)
    p.paint(circle(64, 62, 58), face)
    p.paint(lambda x, y: circle(64, 62, 58)(x, y) and y < 40, WHITE, 0.12)
    return p


def pause():
    p = round_button(TEAL, TEAL_DARK)
    p.paint(rrect(42, 36, 58, 88, 5), WHITE)
    p.paint(rrect(70, 36, 86, 88, 5), WHITE)
    p.save("pause")


def hint(locked):
    p = round_button(GREY if locked else GOLD, GREY_DARK if locked else GOLD_DARK)
    if locked:
        p.paint(ring(64, 52, 12, 21, 0, 180), WHITE)
        p.paint(rrect(36, 52, 92, 94, 8), WHITE)
        p.paint(circle(64, 70, 7), GREY_DARK)
        p.paint(rrect(61, 70, 67, 84, 2), GREY_DARK)
        p.save("hint_locked")
        return
    p.paint(circle(64, 52, 26), WHITE)
    p.paint(rrect(50, 66, 78, 84, 4), WHITE)
    p.paint(rrect(54, 86, 74, 96, 4), WHITE)
    p.paint(segment(56, 78, 72, 78, 1.6), GOLD_DARK)
    p.paint(ring(64, 52, 12, 17, 100, 170), GOLD)
    p.save("hint")


def undo():
    p = round_button(TEAL, TEAL_DARK)
    p.paint(ring(68, 66, 18, 30, 300, 160), WHITE)
    p.paint(polygon([(20, 50), (50, 32), (52, 72)]), WHITE)
    p.save("undo")


def home():
    p = round_button(TEAL, TEAL_DARK)
    p.paint(polygon([(64, 24), (102, 60), (26, 60)]), WHITE)
    p.paint(rrect(38, 56, 90, 96, 4), WHITE)
    p.paint(rrect(56, 70, 72, 96, 3), TEAL)
    p.save("home")


def album():
    p = round_button(ORANGE, (214, 110, 20))
    p.paint(rrect(34, 34, 94, 92, 6), WHITE)
    p.paint(rrect(40, 40, 88, 86, 3), (255, 226, 170))
    p.paint(rrect(34, 34, 44, 92, 4), (214, 110, 20))
    p.paint(polygon(star_points(68, 63, 17, 7)), GOLD_DARK)
    p.save("album")


def star():
    p = Picture(128, 128)
    p.paint(polygon(star_points(64, 70, 60, 26)), GOLD_DARK)
    p.paint(polygon(star_points(64, 64, 58, 25)), GOLD)
    p.paint(lambda x, y: polygon(star_points(64, 64, 58, 25))(x, y) and y < 54, WHITE, 0.25)
    p.save("star")


def video():
    p = Picture(96, 64)
    p.paint(rrect(4, 6, 92, 60, 12), (176, 34, 52))
    p.paint(rrect(4, 2, 92, 56, 12), RED)
    p.paint(polygon([(38, 16), (38, 44), (62, 30)]), WHITE)
    p.save("video")


def badge():
    p = Picture(64, 64)
    p.paint(circle(32, 32, 31), WHITE)
    p.paint(circle(32, 32, 27), RED)
    p.save("badge")


def speaker(p, colour):
    p.paint(rrect(30, 50, 50, 78, 3), colour)
    p.paint(polygon([(44, 52), (70, 32), (70, 96), (44, 76)]), colour)


def phone(p, colour, face):
    p.paint(rrect(44, 30, 84, 98, 8), colour)
    p.paint(rrect(50, 40, 78, 84, 3), face)


def slash(p):
    p.paint(segment(30, 30, 98, 98, 7), RED)


def sound(on):
    p = round_button(TEAL if on else GREY, TEAL_DARK if on else GREY_DARK)
    speaker(p, WHITE)
    if on:
        p.paint(ring(66, 64, 14, 20, 300, 60), WHITE)
        p.paint(ring(66, 64, 26, 32, 305, 55), WHITE)
    else:
        slash(p)
    p.save("sound_on" if on else "sound_off")


def vibra(on):
    face = TEAL if on else GREY
    p = round_button(face, TEAL_DARK if on else GREY_DARK)
    phone(p, WHITE, face)
    if on:
        for x in (30, 98):
            p.paint(segment(x, 44, x + (4 if x < 64 else -4), 54, 2.5), WHITE)
            p.paint(segment(x + (4 if x < 64 else -4), 54, x, 64, 2.5), WHITE)
            p.paint(segment(x, 64, x + (4 if x < 64 else -4), 74, 2.5), WHITE)
            p.paint(segment(x + (4 if x < 64 else -4), 74, x, 84, 2.5), WHITE)
    else:
        slash(p)
    p.save("vibra_on" if on else "vibra_off")


def panel():
    p = Picture(320, 96)
    p.paint(rrect(2, 6, 318, 94, 40), (20, 26, 44), 0.35)
    p.paint(rrect(2, 2, 318, 90, 40), (30, 40, 66), 0.78)
    p.save("topbar_panel")


def bar(name, colour, shade):
    p = Picture(512, 48)
    p.paint(rrect(2, 2, 510, 46, 22), shade)
    p.paint(rrect(2, 2, 510, 40, 22), colour)
    p.save(name)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    pause()
    hint(False)
    hint(True)
    undo()
    home()
    album()
    star()
    video()
    badge()
    sound(True)
    sound(False)
    vibra(True)
    vibra(False)
    panel()
    bar("combo_track", (30, 40, 66), (20, 26, 44))
    bar("combo_fill", ORANGE, (214, 110, 20))
