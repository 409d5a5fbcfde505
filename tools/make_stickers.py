#!/usr/bin/env python3
"""Draws the sticker albums' pictures and writes their pages:
  content/Resources/Stickers/<album>/icon_<i>.png   every sticker, a motif on a round badge (RGBA)
  content/Resources/Stickers/star_<n>.png           the star-rank marks of the empty slots (1, 3, 5 stars)
  content/Resources/Albums/<album>_bg.png            each album page's background
  content/Resources/Albums/slot_frame.png            the frame under every slot
  content/Resources/Albums/new_stamp.png             the "NEW" stamp on a new sticker
  content/Resources/Albums/<album>_page.json         the page: title, pictures and the slot of every sticker
  content/Resources/Albums/<album>_video.video       the album's completion video (frames at a frame rate)
  content/Resources/Albums/<album>_video/f<nn>.png   its frames
The albums and their stickers are those of content/config/Stickers.json, in its order; every sticker gets a
slot on its album's page. The output depends on nothing but this file, so a second run writes the same bytes.
Run from the repository root: python3 tools/make_stickers.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_popup_kit import blank, over, png, star_points  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
RES = os.path.join(ROOT, "content", "Resources")
ICON = 256  # sticker pictures, pixels
INK = (74, 44, 28)
WHITE = (255, 255, 255)

# ---------------------------------------------------------------- pictures

# A shape is a signed distance (pixels, negative inside) with a bounding box; painting covers the pixels
# the shape covers, anti-aliased over one pixel.


class Shape:
    def __init__(self, dist, box):
        self.dist = dist
        self.box = box  # x0, y0, x1, y1


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)

    def d(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * ca + dy * sa, -dx * sa + dy * ca
        k = math.hypot(u / rx, v / ry)
        return (k - 1.0) * min(rx, ry)

    m = max(rx, ry)
    return Shape(d, (cx - m, cy - m, cx + m, cy + m))


def rect(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius

    return Shape(d, (x0, y0, x1, y1))


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def d(x, y):
        best = 1e9
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    return Shape(d, (min(xs), min(ys), max(xs), max(ys)))


def line(ax, ay, bx, by, width):
    r = width / 2

    def d(x, y):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / max(ex * ex + ey * ey, 1e-9)))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - r

    return Shape(d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def ring(cx, cy, r, width):
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2,
                 (cx - r - width, cy - r - width, cx + r + width, cy + r + width))


def cut(shape, by):
    # The part of `shape` outside `by`.
    return Shape(lambda x, y: max(shape.dist(x, y), -by.dist(x, y)), shape.box)


def clip(shape, by):
    # The part of `shape` inside `by`.
    return Shape(lambda x, y: max(shape.dist(x, y), by.dist(x, y)), shape.box)


def paint(img, shape, color, outline=0.0, outline_color=INK):
    h, w = len(img), len(img[0])
    grow = outline + 1
    x0, y0, x1, y1 = shape.box
    for y in range(max(0, int(y0 - grow)), min(h, int(y1 + grow) + 2)):
        for x in range(max(0, int(x0 - grow)), min(w, int(x1 + grow) + 2)):
            d = shape.dist(x + 0.5, y + 0.5)
            if outline > 0:
                over(img, x, y, outline_color, 0.5 - (d - outline))
                over(img, x, y, color, 0.5 - d)
            else:
                over(img, x, y, color, 0.5 - d)


def lighten(c, k):
    return tuple(v + (255 - v) * k for v in c[:3])


def darken(c, k):
    return tuple(v * (1 - k) for v in c[:3])


# ---------------------------------------------------------------- sticker motifs (on a 256 px badge)

S = ICON / 256.0  # every motif is drawn in 256-unit coordinates


def P(v):
    return v * S


def face(img, cx, cy, eye_dx, eye_y, eye_r=9, smile=True, mouth_y=None):
    for sx in (-1, 1):
        paint(img, circle(P(cx + sx * eye_dx), P(eye_y), P(eye_r)), INK)
        paint(img, circle(P(cx + sx * eye_dx + 3), P(eye_y - 3), P(eye_r * 0.35)), WHITE)
    if smile:
        my = mouth_y if mouth_y is not None else eye_y + 30
        paint(img, clip(ring(P(cx), P(my - 14), P(16), P(5)), rect(0, P(my - 8), ICON, ICON)), INK)


def cat(img):
    fur = (247, 160, 72)
    for sx in (-1, 1):
        paint(img, polygon([(P(128 + sx * 70), P(60)), (P(128 + sx * 20), P(100)), (P(128 + sx * 78), P(128))]),
              fur, P(5))
        paint(img, polygon([(P(128 + sx * 64), P(76)), (P(128 + sx * 34), P(102)), (P(128 + sx * 66), P(114))]),
              (255, 200, 200))
    paint(img, ellipse(P(128), P(145), P(80), P(66)), fur, P(5))
    for sx in (-1, 1):
        for dy in (-8, 6):
            paint(img, line(P(128 + sx * 30), P(162 + dy / 2), P(128 + sx * 92), P(156 + dy * 1.6), P(3)), INK)
    face(img, 128, 135, 30, 132, 10, smile=False)
    paint(img, polygon([(P(118), P(155)), (P(138), P(155)), (P(128), P(166))]), (240, 110, 130))
    paint(img, clip(ring(P(120), P(166), P(9), P(4)), rect(0, P(168), ICON, ICON)), INK)
    paint(img, clip(ring(P(136), P(166), P(9), P(4)), rect(0, P(168), ICON, ICON)), INK)


def dog(img):
    fur = (196, 140, 92)
    for sx in (-1, 1):
        paint(img, ellipse(P(128 + sx * 72), P(130), P(26), P(52), sx * 0.3), darken(fur, 0.35), P(5))
    paint(img, ellipse(P(128), P(128), P(66), P(70)), fur, P(5))
    paint(img, ellipse(P(128), P(160), P(40), P(32)), (240, 220, 196))
    paint(img, ellipse(P(150), P(108), P(20), P(18)), darken(fur, 0.3))
    face(img, 128, 120, 26, 114, 9, smile=False)
    paint(img, ellipse(P(128), P(148), P(16), P(11)), INK)
    paint(img, ellipse(P(128), P(182), P(12), P(14)), (236, 96, 110), P(3))
    paint(img, line(P(128), P(158), P(128), P(172), P(4)), INK)


def fish(img):
    body = (72, 168, 240)
    paint(img, polygon([(P(170), P(128)), (P(226), P(86)), (P(216), P(128)), (P(226), P(170))]), (255, 170, 60), P(5))
    paint(img, ellipse(P(118), P(128), P(78), P(52)), body, P(5))
    for i, x in enumerate((96, 124, 152)):
        paint(img, clip(ring(P(x), P(128), P(26), P(6)), ellipse(P(118), P(128), P(74), P(48))),
              lighten(body, 0.45))
    paint(img, polygon([(P(110), P(78)), (P(150), P(58)), (P(150), P(84))]), (255, 170, 60), P(4))
    paint(img, circle(P(72), P(118), P(12)), WHITE, P(3))
    paint(img, circle(P(70), P(118), P(6)), INK)
    for x, y, r in ((60, 84, 8), (50, 62, 6), (64, 44, 5)):
        paint(img, ring(P(x), P(y), P(r), P(3)), WHITE)


def bird(img):
    body = (232, 64, 72)
    paint(img, polygon([(P(60), P(150)), (P(24), P(128)), (P(30), P(170))]), darken(body, 0.2), P(5))
    paint(img, circle(P(124), P(136), P(72)), body, P(5))
    paint(img, ellipse(P(140), P(164), P(44), P(30)), (255, 210, 170))
    paint(img, ellipse(P(100), P(146), P(40), P(24), -0.5), darken(body, 0.25), P(4))
    paint(img, polygon([(P(188), P(110)), (P(228), P(124)), (P(188), P(138))]), (255, 190, 40), P(4))
    paint(img, circle(P(160), P(104), P(11)), INK)
    paint(img, circle(P(163), P(100), P(4)), WHITE)
    paint(img, polygon([(P(112), P(70)), (P(126), P(36)), (P(138), P(68))]), body, P(4))


def owl(img):
    body = (140, 104, 196)
    for sx in (-1, 1):
        paint(img, polygon([(P(128 + sx * 68), P(50)), (P(128 + sx * 30), P(84)), (P(128 + sx * 74), P(96))]), body,
              P(5))
    paint(img, ellipse(P(128), P(140), P(76), P(84)), body, P(5))
    paint(img, ellipse(P(128), P(170), P(46), P(46)), lighten(body, 0.5))
    for sx in (-1, 1):
        paint(img, circle(P(128 + sx * 32), P(110), P(28)), WHITE, P(4))
        paint(img, circle(P(128 + sx * 32), P(112), P(13)), INK)
        paint(img, circle(P(128 + sx * 32 + 4), P(107), P(4)), WHITE)
    paint(img, polygon([(P(118), P(132)), (P(138), P(132)), (P(128), P(152))]), (255, 180, 40), P(3))
    for dx in (-18, 0, 18):
        paint(img, clip(ring(P(128 + dx), P(176), P(9), P(3)), rect(0, P(176), ICON, ICON)), darken(body, 0.3))


def frog(img):
    skin = (110, 196, 80)
    for sx in (-1, 1):
        paint(img, circle(P(128 + sx * 42), P(84), P(30)), skin, P(5))
        paint(img, circle(P(128 + sx * 42), P(84), P(17)), WHITE)
        paint(img, circle(P(128 + sx * 42), P(87), P(9)), INK)
    paint(img, ellipse(P(128), P(146), P(86), P(62)), skin, P(5))
    paint(img, clip(ring(P(128), P(126), P(52), P(6)), rect(0, P(150), ICON, ICON)), INK)
    for sx in (-1, 1):
        paint(img, circle(P(128 + sx * 62), P(156), P(12)), (240, 140, 150))
    paint(img, circle(P(96), P(186), P(7)), darken(skin, 0.25))
    paint(img, circle(P(160), P(190), P(5)), darken(skin, 0.25))


def pig(img):
    skin = (250, 168, 190)
    for sx in (-1, 1):
        paint(img, polygon([(P(128 + sx * 70), P(56)), (P(128 + sx * 28), P(86)), (P(128 + sx * 76), P(110))]),
              darken(skin, 0.12), P(5))
    paint(img, circle(P(128), P(136), P(78)), skin, P(5))
    paint(img, ellipse(P(128), P(156), P(36), P(26)), darken(skin, 0.15), P(4))
    for sx in (-1, 1):
        paint(img, ellipse(P(128 + sx * 13), P(156), P(6), P(10)), darken(skin, 0.55))
        paint(img, circle(P(128 + sx * 34), P(116), P(9)), INK)
        paint(img, circle(P(128 + sx * 34 + 3), P(113), P(3)), WHITE)
        paint(img, circle(P(128 + sx * 58), P(150), P(10)), (255, 120, 150))


def bear(img):
    fur = (150, 96, 60)
    for sx in (-1, 1):
        paint(img, circle(P(128 + sx * 60), P(70), P(28)), fur, P(5))
        paint(img, circle(P(128 + sx * 60), P(70), P(14)), lighten(fur, 0.4))
    paint(img, circle(P(128), P(138), P(76)), fur, P(5))
    paint(img, ellipse(P(128), P(164), P(38), P(30)), lighten(fur, 0.55))
    paint(img, ellipse(P(128), P(150), P(14), P(10)), INK)
    paint(img, clip(ring(P(128), P(160), P(14), P(4)), rect(0, P(166), ICON, ICON)), INK)
    face(img, 128, 130, 32, 118, 9, smile=False)


def lion(img):
    mane = (220, 120, 40)
    for i in range(14):
        a = i * 2 * math.pi / 14
        paint(img, circle(P(128 + 72 * math.cos(a)), P(132 + 72 * math.sin(a)), P(30)), mane, P(4))
    paint(img, circle(P(128), P(132), P(70)), mane)
    paint(img, circle(P(128), P(134), P(58)), (252, 204, 96), P(5))
    paint(img, polygon([(P(114), P(146)), (P(142), P(146)), (P(128), P(160))]), (150, 80, 60))
    paint(img, clip(ring(P(118), P(164), P(10), P(4)), rect(0, P(166), ICON, ICON)), INK)
    paint(img, clip(ring(P(138), P(164), P(10), P(4)), rect(0, P(166), ICON, ICON)), INK)
    face(img, 128, 130, 24, 120, 8, smile=False)


def apple(img):
    red = (228, 52, 56)
    paint(img, line(P(128), P(80), P(138), P(44), P(10)), (110, 72, 40))
    paint(img, ellipse(P(166), P(56), P(30), P(14), -0.5), (90, 180, 70), P(4))
    paint(img, circle(P(104), P(140), P(62)), red, P(5))
    paint(img, circle(P(152), P(140), P(62)), red, P(5))
    paint(img, circle(P(104), P(140), P(58)), red)
    paint(img, circle(P(152), P(140), P(58)), red)
    paint(img, ellipse(P(88), P(116), P(14), P(26), 0.4), lighten(red, 0.55))


def cherries(img):
    paint(img, line(P(90), P(160), P(140), P(60), P(7)), (80, 140, 50))
    paint(img, line(P(170), P(168), P(140), P(60), P(7)), (80, 140, 50))
    paint(img, ellipse(P(160), P(56), P(34), P(14), -0.3), (90, 180, 70), P(4))
    for x, y in ((86, 172), (170, 180)):
        paint(img, circle(P(x), P(y), P(40)), (196, 20, 48), P(5))
        paint(img, circle(P(x - 14), P(y - 14), P(9)), (255, 140, 150))


def pizza(img):
    crust = (220, 150, 70)
    tri = [(P(40), P(70)), (P(216), P(70)), (P(128), P(226))]
    paint(img, polygon(tri), (252, 208, 90), P(5))
    paint(img, rect(P(30), P(48), P(226), P(84), P(16)), crust, P(5))
    for x, y in ((100, 112), (150, 110), (128, 160), (112, 140)):
        paint(img, circle(P(x), P(y), P(13)), (212, 50, 50), P(3))
    paint(img, circle(P(160), P(140), P(6)), (80, 150, 60))
    paint(img, circle(P(92), P(96), P(5)), (80, 150, 60))


def donut(img):
    paint(img, cut(circle(P(128), P(128), P(92)), circle(P(128), P(128), P(32))), (222, 164, 96), P(5))
    icing = cut(circle(P(128), P(124), P(82)), circle(P(128), P(124), P(40)))
    paint(img, icing, (246, 120, 170), P(4))
    colors = [(255, 255, 255), (90, 200, 240), (255, 220, 60), (120, 220, 120)]
    for i in range(14):
        a = i * 2.3
        r = 50 + (i % 3) * 10
        x, y = 128 + r * math.cos(a), 124 + r * math.sin(a)
        paint(img, line(P(x - 6 * math.cos(a * 2)), P(y - 6 * math.sin(a * 2)), P(x + 6 * math.cos(a * 2)),
                        P(y + 6 * math.sin(a * 2)), P(6)), colors[i % 4])


def ice_cream(img):
    cone = [(P(84), P(130)), (P(172), P(130)), (P(128), P(236))]
    paint(img, polygon(cone), (226, 170, 90), P(5))
    for i in range(-3, 4):
        paint(img, clip(line(P(128 + i * 22 - 40), P(130), P(128 + i * 22 + 40), P(236), P(3)), polygon(cone)),
              darken((226, 170, 90), 0.3))
    paint(img, circle(P(128), P(76), P(40)), (250, 160, 190), P(5))
    paint(img, circle(P(96), P(120), P(36)), (250, 240, 220), P(5))
    paint(img, circle(P(160), P(120), P(36)), (150, 100, 70), P(5))
    paint(img, circle(P(128), P(36), P(14)), (220, 30, 60), P(4))


def cupcake(img):
    paint(img, polygon([(P(62), P(140)), (P(194), P(140)), (P(176), P(226)), (P(80), P(226))]), (90, 170, 230),
          P(5))
    for x in (96, 128, 160):
        paint(img, line(P(x), P(146), P(x - 4 + (x - 128) * 0.1), P(220), P(5)), darken((90, 170, 230), 0.25))
    for x, y, r in ((90, 126, 34), (166, 126, 34), (128, 108, 44), (128, 70, 30)):
        paint(img, circle(P(x), P(y), P(r)), (255, 236, 240), P(5))
    for x, y, r in ((90, 126, 30), (166, 126, 30), (128, 108, 40), (128, 70, 26)):
        paint(img, circle(P(x), P(y), P(r)), (255, 236, 240))
    paint(img, circle(P(128), P(36), P(14)), (220, 30, 60), P(4))


def burger(img):
    paint(img, clip(ellipse(P(128), P(110), P(92), P(70)), rect(0, 0, ICON, P(112))), (232, 160, 70), P(5))
    paint(img, rect(P(34), P(110), P(222), P(126), P(8)), (110, 196, 80), P(4))
    paint(img, rect(P(40), P(126), P(216), P(160), P(14)), (120, 70, 40), P(5))
    paint(img, polygon([(P(40), P(126)), (P(216), P(126)), (P(200), P(140)), (P(56), P(140))]), (252, 206, 60))
    paint(img, rect(P(40), P(160), P(216), P(200), P(18)), (232, 160, 70), P(5))
    for x, y in ((90, 70), (128, 58), (166, 72), (110, 90), (148, 90)):
        paint(img, ellipse(P(x), P(y), P(6), P(3)), (255, 240, 200))


def watermelon(img):
    half = clip(circle(P(128), P(90), P(110)), rect(0, P(90), ICON, ICON))
    paint(img, half, (70, 160, 70), P(5))
    paint(img, clip(circle(P(128), P(90), P(96)), rect(0, P(90), ICON, ICON)), (240, 250, 220))
    paint(img, clip(circle(P(128), P(90), P(86)), rect(0, P(90), ICON, ICON)), (240, 70, 80))
    for i in range(7):
        a = math.pi * (0.15 + 0.7 * i / 6)
        paint(img, ellipse(P(128 + 52 * math.cos(a)), P(92 + 52 * math.sin(a)), P(5), P(9), a), INK)


def carrot(img):
    body = [(P(92), P(80)), (P(164), P(80)), (P(132), P(232)), (P(124), P(232))]
    paint(img, polygon(body), (250, 140, 40), P(5))
    for y in (110, 140, 170):
        paint(img, line(P(104 + (y - 80) * 0.2), P(y), P(124), P(y + 4), P(4)), darken((250, 140, 40), 0.3))
    for dx, a in ((-24, -0.5), (0, 0.0), (24, 0.5)):
        paint(img, ellipse(P(128 + dx), P(52), P(12), P(34), a), (80, 180, 70), P(4))


def cheese(img):
    wedge = [(P(30), P(190)), (P(226), P(190)), (P(226), P(90)), (P(30), P(150))]
    paint(img, polygon(wedge), (252, 206, 70), P(5))
    paint(img, polygon([(P(30), P(150)), (P(226), P(90)), (P(200), P(70)), (P(30), P(134))]), (255, 230, 120), P(5))
    for x, y, r in ((80, 168, 12), (140, 150, 16), (196, 168, 10), (190, 120, 12), (110, 178, 7)):
        paint(img, circle(P(x), P(y), P(r)), (220, 160, 40))


def planet(img):
    paint(img, circle(P(128), P(128), P(66)), (240, 160, 70), P(5))
    for y, c in ((100, (220, 120, 60)), (140, (250, 200, 110)), (164, (220, 120, 60))):
        paint(img, clip(rect(0, P(y - 8), ICON, P(y + 8)), circle(P(128), P(128), P(62))), c)
    ring_shape = cut(ellipse(P(128), P(134), P(106), P(28), -0.25), ellipse(P(128), P(134), P(84), P(15), -0.25))
    front = clip(ring_shape, rect(0, P(128), ICON, ICON))
    paint(img, front, (150, 200, 255), P(4))


def rocket(img):
    paint(img, polygon([(P(128), P(190)), (P(104), P(240)), (P(152), P(240))]), (255, 170, 40))
    paint(img, polygon([(P(128), P(200)), (P(116), P(232)), (P(140), P(232))]), (255, 240, 120))
    for sx in (-1, 1):
        paint(img, polygon([(P(128 + sx * 30), P(130)), (P(128 + sx * 62), P(190)), (P(128 + sx * 30), P(190))]),
              (230, 60, 70), P(5))
    paint(img, ellipse(P(128), P(124), P(36), P(84)), (240, 244, 250), P(5))
    paint(img, clip(ellipse(P(128), P(124), P(32), P(80)), rect(0, 0, ICON, P(74))), (230, 60, 70))
    paint(img, circle(P(128), P(118), P(17)), (90, 170, 240), P(5))


def moon(img):
    m = cut(circle(P(128), P(128), P(84)), circle(P(170), P(104), P(70)))
    paint(img, m, (250, 230, 140), P(5))
    for x, y, r in ((80, 128, 12), (104, 176, 9), (70, 170, 6)):
        paint(img, circle(P(x), P(y), P(r)), (226, 200, 110))
    paint(img, polygon(star_points(P(196), P(176), P(18), P(8))), (255, 255, 255))


def shooting_star(img):
    for i, c in enumerate(((120, 200, 255), (180, 150, 255), (255, 150, 200))):
        paint(img, line(P(34 + i * 8), P(214 - i * 30), P(140), P(110 - i * 8), P(14 - i * 3)), c)
    paint(img, polygon(star_points(P(156), P(98), P(70), P(30), turn=-math.pi / 2 + 0.3)), (255, 214, 40), P(5))
    face(img, 156, 102, 16, 94, 6, smile=True, mouth_y=112)


def comet(img):
    paint(img, polygon([(P(166), P(72)), (P(30), P(226)), (P(200), P(110))]), (140, 220, 250))
    paint(img, polygon([(P(168), P(82)), (P(70), P(206)), (P(190), P(104))]), (220, 245, 255))
    paint(img, circle(P(176), P(86), P(38)), (170, 180, 200), P(5))
    for x, y, r in ((164, 76, 9), (188, 98, 7), (176, 70, 5)):
        paint(img, circle(P(x), P(y), P(r)), (130, 140, 160))


def ufo(img):
    paint(img, polygon([(P(96), P(150)), (P(160), P(150)), (P(196), P(236)), (P(60), P(236))]), (200, 255, 160, 120))
    paint(img, clip(circle(P(128), P(110), P(46)), rect(0, 0, ICON, P(114))), (150, 220, 250), P(5))
    paint(img, ellipse(P(128), P(126), P(100), P(30)), (170, 180, 200), P(5))
    for x in (64, 96, 128, 160, 192):
        paint(img, circle(P(x), P(128), P(7)), (255, 220, 60))
    paint(img, circle(P(128), P(92), P(14)), (120, 220, 100))
    paint(img, circle(P(124), P(88), P(4)), INK)
    paint(img, circle(P(134), P(88), P(4)), INK)


def sun(img):
    for i in range(12):
        a = i * math.pi / 6
        paint(img, polygon([(P(128 + 64 * math.cos(a - 0.2)), P(128 + 64 * math.sin(a - 0.2))),
                            (P(128 + 108 * math.cos(a)), P(128 + 108 * math.sin(a))),
                            (P(128 + 64 * math.cos(a + 0.2)), P(128 + 64 * math.sin(a + 0.2)))]), (255, 150, 40),
              P(4))
    paint(img, circle(P(128), P(128), P(68)), (255, 210, 60), P(5))
    face(img, 128, 128, 24, 116, 8, smile=True, mouth_y=142)


def alien(img):
    skin = (140, 220, 110)
    for sx in (-1, 1):
        paint(img, line(P(128 + sx * 30), P(70), P(128 + sx * 50), P(28), P(6)), darken(skin, 0.2))
        paint(img, circle(P(128 + sx * 50), P(28), P(12)), (255, 120, 180), P(4))
    paint(img, ellipse(P(128), P(138), P(76), P(86)), skin, P(5))
    for sx in (-1, 1):
        paint(img, ellipse(P(128 + sx * 34), P(124), P(22), P(30), sx * 0.4), INK)
        paint(img, circle(P(128 + sx * 30), P(114), P(6)), WHITE)
    paint(img, clip(ring(P(128), P(170), P(20), P(5)), rect(0, P(176), ICON, ICON)), INK)


def satellite(img):
    for sx in (-1, 1):
        panel = rect(P(128 + sx * 52 - 40), P(100), P(128 + sx * 52 + 40), P(156), P(4))
        paint(img, panel, (70, 110, 220), P(5))
        for k in (-20, 0, 20):
            paint(img, clip(line(P(128 + sx * 52 + k), P(100), P(128 + sx * 52 + k), P(156), P(2)), panel),
                  (150, 190, 255))
    paint(img, line(P(64), P(128), P(192), P(128), P(6)), INK)
    paint(img, rect(P(108), P(96), P(148), P(160), P(8)), (230, 230, 240), P(5))
    paint(img, line(P(128), P(96), P(128), P(60), P(4)), INK)
    paint(img, clip(ring(P(128), P(72), P(26), P(6)), rect(0, 0, ICON, P(66))), INK)
    paint(img, circle(P(128), P(56), P(7)), (255, 90, 90))


ALBUMS = {
    "animals": {
        "title": "Animals",
        "palette": [(255, 236, 200), (214, 240, 255), (200, 236, 255), (255, 220, 220), (236, 224, 255),
                    (220, 246, 210), (255, 230, 240), (240, 228, 210), (255, 240, 190)],
        "motifs": [cat, dog, fish, bird, owl, frog, pig, bear, lion],
        "page": (196, 232, 170),
        "accent": (120, 180, 90),
    },
    "food": {
        "title": "Food",
        "palette": [(255, 240, 210), (255, 226, 226), (255, 244, 214), (240, 228, 255), (214, 238, 255),
                    (255, 230, 244), (250, 236, 206), (220, 246, 214), (236, 236, 250)],
        "motifs": [apple, cherries, pizza, donut, ice_cream, cupcake, burger, watermelon, carrot],
        "page": (255, 214, 180),
        "accent": (236, 140, 90),
    },
    "space": {
        "title": "Space",
        "palette": [(60, 56, 120), (40, 60, 120), (70, 50, 110), (30, 50, 100), (80, 60, 140),
                    (50, 70, 130), (90, 50, 120), (40, 40, 100), (60, 80, 140)],
        "motifs": [planet, rocket, moon, shooting_star, comet, ufo, sun, alien, satellite],
        "page": (44, 48, 96),
        "accent": (120, 110, 220),
        "ink": (255, 244, 214),
    },
}
SPARE = [cheese]  # drawn for an album that lists more stickers than it has motifs


def sticker(motif, ground):
    img = blank(ICON, ICON)
    paint(img, circle(ICON / 2, ICON / 2, ICON / 2 - 6), WHITE, 4)  # the white die-cut rim
    paint(img, circle(ICON / 2, ICON / 2, ICON / 2 - 18), ground)
    motif(img)
    return img


# ---------------------------------------------------------------- marks, frame, stamp, backgrounds


def star_badge(n):
    w, h = 184, 64
    img = blank(w, h)
    paint(img, rect(2, 2, w - 2, h - 2, 30), (60, 48, 80, 220), 2, (255, 255, 255, 200))
    size = 26 if n < 5 else 19
    step = size * 1.5
    x0 = w / 2 - step * (n - 1) / 2
    for i in range(n):
        paint(img, polygon(star_points(x0 + i * step, h / 2 + 2, size, size * 0.45)), (255, 206, 40), 2.5)
    return img


def slot_frame():
    s = 256
    img = blank(s, s)
    paint(img, rect(6, 6, s - 6, s - 6, 40), (255, 255, 255, 80), 5, (255, 255, 255, 220))
    for i in range(16):
        a = i * math.pi / 8
        paint(img, circle(s / 2 + 96 * math.cos(a), s / 2 + 96 * math.sin(a), 4), (255, 255, 255, 170))
    return img


def new_stamp():
    w, h = 128, 64
    img = blank(w, h)
    paint(img, rect(3, 3, w - 3, h - 3, 14), (232, 44, 60), 3, WHITE)
    strokes = [
        ((22, 46), (22, 18)), ((22, 18), (42, 46)), ((42, 46), (42, 18)),  # N
        ((56, 18), (56, 46)), ((56, 18), (72, 18)), ((56, 32), (69, 32)), ((56, 46), (72, 46)),  # E
        ((82, 18), (89, 46)), ((89, 46), (96, 26)), ((96, 26), (103, 46)), ((103, 46), (110, 18)),  # W
    ]
    for (ax, ay), (bx, by) in strokes:
        paint(img, line(ax, ay, bx, by, 6), WHITE)
    return img


def page_background(name, w, h):
    info = ALBUMS[name]
    base = info["page"]
    accent = info["accent"]
    img = blank(w, h, (*base, 255))
    if name == "animals":
        # Paw prints scattered over the grass green.
        for i in range(34):
            x = (i * 157) % w
            y = (i * 263 + (i % 3) * 71) % h
            c = (*lighten(accent, 0.25), 255)
            paint(img, ellipse(x, y, 16, 13), c)
            for k in range(4):
                a = -math.pi / 2 + (k - 1.5) * 0.55
                paint(img, circle(x + 22 * math.cos(a), y + 20 * math.sin(a) - 4, 6), c)
    elif name == "food":
        # A picnic cloth of soft checks.
        cell = 60
        for y in range(h):
            for x in range(w):
                if ((x // cell) + (y // cell)) % 2 == 0 or (x // cell) % 2 == 0 and (y // cell) % 2 == 1:
                    k = 0.22 if ((x // cell) + (y // cell)) % 2 == 0 else 0.12
                    r, g, b, a = img[y][x]
                    img[y][x] = (r + (255 - r) * k, g + (255 - g) * k, b + (255 - b) * k, a)
    else:
        # Night sky: a glow and scattered stars.
        for y in range(h):
            for x in range(w):
                d = math.hypot(x - w * 0.7, y - h * 0.25) / (w * 0.9)
                k = max(0.0, 0.35 - d * 0.35)
                r, g, b, a = img[y][x]
                img[y][x] = (r + (accent[0] - r) * k, g + (accent[1] - g) * k, b + (accent[2] - b) * k, a)
        for i in range(90):
            x = (i * 211 + 37) % w
            y = (i * 337 + (i * i) % 97) % h
            r = 1.5 + (i % 4) * 0.8
            paint(img, circle(x, y, r), (255, 255, 230, 200))
        for i in range(7):
            x = (i * 419 + 80) % w
            y = (i * 293 + 40) % h
            paint(img, polygon(star_points(x, y, 12, 5)), (255, 240, 190, 220))
    # A soft white border inside the edge.
    paint(img, cut(rect(0, 0, w, h, 36), rect(14, 14, w - 14, h - 14, 26)), (255, 255, 255, 200))
    return img


# ---------------------------------------------------------------- the video stand-in


def video_frame(name, emblem, t, size=256):
    info = ALBUMS[name]
    img = blank(size, size, (*darken(info["page"], 0.2), 255))
    c = size / 2
    # Turning rays behind the album's first sticker, which grows in and pulses.
    for i in range(12):
        a = i * math.pi / 6 + t * 0.9
        paint(img, polygon([(c, c), (c + 200 * math.cos(a - 0.13), c + 200 * math.sin(a - 0.13)),
                            (c + 200 * math.cos(a + 0.13), c + 200 * math.sin(a + 0.13))]),
              (*lighten(info["accent"], 0.3), 200))
    scale = min(1.0, 0.3 + t * 0.7) * (1.0 + 0.06 * math.sin(t * 6))
    half = int(ICON * 0.36 * scale)
    for y in range(max(0, int(c - half)), min(size, int(c + half))):
        for x in range(max(0, int(c - half)), min(size, int(c + half))):
            sx = int((x - c) / (2 * half) * ICON + ICON / 2)
            sy = int((y - c) / (2 * half) * ICON + ICON / 2)
            if 0 <= sx < ICON and 0 <= sy < ICON:
                r, g, b, a = emblem[sy][sx]
                over(img, x, y, (r, g, b, a), 1.0)
    for i in range(10):
        a = i * 0.63 + t * 2.0
        rr = 40 + ((i * 37) % 80) + t * 30
        paint(img, polygon(star_points(c + rr * math.cos(a), c + rr * math.sin(a), 9, 4)), (255, 230, 90))
    return img


# ---------------------------------------------------------------- writing it all


PAGE_W, PAGE_H = 900, 1060


def slot_positions(n):
    # Rows of three under the title, centred.
    size = 230
    cols = 3
    rows = (n + cols - 1) // cols
    top = 270
    gap_y = min(300, (PAGE_H - 260) / max(rows, 1))
    out = []
    for i in range(n):
        r, k = divmod(i, cols)
        in_row = min(cols, n - r * cols)
        x = (k - (in_row - 1) / 2) * 290
        y = top - r * gap_y
        out.append((x, y, size))
    return out


def main():
    with open(os.path.join(ROOT, "content", "config", "Stickers.json")) as f:
        config = json.load(f)
    stickers_dir = os.path.join(RES, "Stickers")
    albums_dir = os.path.join(RES, "Albums")
    for n, name in ((1, "star_1"), (3, "star_3"), (5, "star_5")):
        png(os.path.join(stickers_dir, name + ".png"), star_badge(n))
    png(os.path.join(albums_dir, "slot_frame.png"), slot_frame())
    png(os.path.join(albums_dir, "new_stamp.png"), new_stamp())

    for album in config["Albums"]:
        name = album["ID"]
        info = ALBUMS[name]
        motifs = info["motifs"] + SPARE
        icons = []
        for i, s in enumerate(album["Stickers"]):
            path = s["IconPath"].split("/Resources/", 1)[1]
            icon = sticker(motifs[i % len(motifs)], info["palette"][i % len(info["palette"])])
            png(os.path.join(RES, path), icon)
            icons.append((path.rsplit(".", 1)[0], icon))
        png(os.path.join(albums_dir, name + "_bg.png"), page_background(name, PAGE_W, PAGE_H))
        page = {
            "Title": info["title"],
            "TitleColor": dict(zip("xyzw", [round(c / 255, 3) for c in info.get("ink", (74, 44, 28))] + [1])),
            "Size": {"x": PAGE_W, "y": PAGE_H},
            "Background": "Albums/" + name + "_bg",
            "Frame": "Albums/slot_frame",
            "Stamp": "Albums/new_stamp",
            "Star": "Stickers/star_1",
            "Slots": [{"Icon": icon, "Position": {"x": x, "y": y}, "Size": size}
                      for (icon, _), (x, y, size) in zip(icons, slot_positions(len(icons)))],
        }
        page_file = album["PagePrefabPath"].split("/Resources/", 1)[1].rsplit(".", 1)[0] + ".json"
        with open(os.path.join(RES, page_file), "w") as f:
            json.dump(page, f, indent=2)
            f.write("\n")
        video = album["VideoPath"].split("/Resources/", 1)[1].rsplit(".", 1)[0]
        frames_dir = os.path.join(RES, video)
        frames = []
        count = 12
        for k in range(count):
            frame_name = "f%02d.png" % k
            png(os.path.join(frames_dir, frame_name), video_frame(name, icons[-1][1], k / (count - 1)))
            frames.append(os.path.basename(video) + "/" + frame_name)
        with open(os.path.join(RES, video + ".video"), "w") as f:
            json.dump({"fps": 6, "frames": frames}, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
