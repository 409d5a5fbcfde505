#!/usr/bin/env python3
"""Draws the icons of the game-flow popups in the popup kit's style (its outline and drawing helpers):
  content/sprites/PopupIcons/star_on.png, star_off.png    a chosen and an unchosen rating star
  content/sprites/PopupIcons/hint.png, undo.png           what the add-hint popup sells
  content/sprites/PopupIcons/hint_video.png, undo_video.png   the same, smaller, for the video button
  content/sprites/PopupIcons/clock.png                    the times-up popup's picture
  content/sprites/PopupIcons/clock_face.png               the revive popup's, with the countdown on its face
Run from the repository root: python3 tools/make_popup_icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_popup_kit as kit  # noqa: E402

OUT = os.path.join("content", "sprites", "PopupIcons")


def star_points(c, r_out, r_in, dy=0):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = r_out if i % 2 == 0 else r_in
        points.append((c + r * math.cos(a), c + dy + r * math.sin(a)))
    return points


def star(lit):
    s = 128
    img = kit.blank(s, s)
    c = s / 2
    shape = kit.polygon(star_points(c, 58, 25, 4))
    kit.paint(img, kit.shifted(kit.grown(shape, 5), 0, 4), (0, 0, 0, 60))
    kit.paint(img, kit.grown(shape, 5), kit.INK)
    if lit:
        kit.paint(img, shape, kit.vertical((255, 232, 96), (246, 160, 24), 8, 120))
        kit.paint(img, kit.polygon(star_points(c, 30, 13, -2)), (255, 246, 196, 150))
    else:
        kit.paint(img, shape, kit.vertical((206, 196, 182), (160, 150, 140), 8, 120))
    return img


def bulb(s):
    # The reverse hint: a light bulb.
    img = kit.blank(s, s)
    c = s / 2
    k = s / 128
    glass = kit.circle(c, c - 12 * k, 40 * k)
    base = kit.rrect(c - 20 * k, c + 26 * k, c + 20 * k, c + 52 * k, 6 * k)
    for shape in (glass, base):
        kit.paint(img, kit.grown(shape, 5 * k), kit.INK)
    kit.paint(img, glass, kit.vertical((255, 244, 150), (250, 196, 40), c - 52 * k, c + 28 * k))
    kit.paint(img, base, (150, 160, 176))
    kit.paint(img, kit.circle(c - 14 * k, c - 26 * k, 10 * k), (255, 255, 255, 170))
    return img


def undo(s):
    # A curved arrow turning back.
    img = kit.blank(s, s)
    c = s / 2
    k = s / 128
    ring = kit.ring(c + 6 * k, c + 6 * k, 34 * k, 12 * k)
    head = kit.polygon([(c - 58 * k, c - 4 * k), (c - 10 * k, c - 4 * k), (c - 34 * k, c + 30 * k)])

    def cut(x, y):
        # Only the upper and right part of the ring.
        return ring(x, y) if (y < c + 6 * k or x > c + 6 * k) else 1e9

    for shape in (cut, head):
        kit.paint(img, kit.grown(shape, 5 * k), kit.INK)
    for shape in (cut, head):
        kit.paint(img, shape, kit.vertical((140, 214, 255), (46, 130, 224), c - 40 * k, c + 40 * k))
    return img


def clock(hands=True):
    s = 128
    img = kit.blank(s, s)
    c = s / 2
    kit.paint(img, kit.circle(c, c + 3, 56), (0, 0, 0, 60))
    kit.paint(img, kit.circle(c, c, 56), kit.INK)
    kit.paint(img, kit.circle(c, c, 49), (255, 250, 238))
    if hands:
        kit.paint(img, kit.rrect(c - 4, c - 38, c + 4, c + 2, 4), kit.INK)
        kit.paint(img, kit.rrect(c - 4, c - 4, c + 28, c + 4, 4), kit.INK)
    else:
        for i in range(12):
            a = i * math.pi / 6
            kit.paint(img, kit.circle(c + 42 * math.cos(a), c + 42 * math.sin(a), 2.5), kit.INK)
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "star_on": star(True),
        "star_off": star(False),
        "hint": bulb(128),
        "undo": undo(128),
        "hint_video": bulb(80),
        "undo_video": undo(80),
        "clock": clock(),
        "clock_face": clock(False),
    }
    for name, img in pictures.items():
        kit.png(os.path.join(OUT, name + ".png"), img)


if __name__ == "__main__":
    main()
