#!/usr/bin/env python3
"""Draws the tutorial layer's pictures into content/Resources/Tutorial/: the pointing finger (its tip at
the top-left corner), the arrows (one pointing left, its tip at the left edge's middle, and its mirror
pointing right) and the drag hint (a two-headed arrow across).
Run from the repository root: python3 tools/make_tutorial_pictures.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_hud_icons as hud  # noqa: E402  (its Picture, png and shape helpers)

hud.OUT = os.path.join("content", "Resources", "Tutorial")

WHITE = (255, 255, 255)
INK = (44, 52, 78)
GOLD = (255, 196, 46)


def finger():
    # A hand seen from the back, the index finger up and to the left, outlined in ink.
    p = hud.Picture(128, 160)
    for colour, grow in ((INK, 6), (WHITE, 0)):
        p.paint(hud.segment(22, 22, 58, 74, 13 + grow), colour)
        p.paint(hud.rrect(40 - grow, 62 - grow, 112 + grow, 150 + grow, 26 + grow), colour)
        for k in range(3):
            p.paint(hud.segment(70 + 16 * k, 70, 74 + 16 * k, 98, 9 + grow), colour)
    p.save("finger")


def arrow(name, left_tip):
    # Pointing left (its tip at the left edge's middle) or, mirrored, right.
    p = hud.Picture(160, 96)
    fx = (lambda x: x) if left_tip else (lambda x: 160 - x)
    for colour, grow in ((INK, 6), (GOLD, 0)):
        p.paint(hud.polygon([(fx(4 - grow), 48), (fx(60), 6 - grow), (fx(60), 90 + grow)]), colour)
        x0, x1 = sorted((fx(54), fx(156 + grow)))
        p.paint(hud.rrect(x0, 30 - grow, x1, 66 + grow, 10), colour)
    p.save(name)


def drag():
    p = hud.Picture(320, 96)
    for colour, grow in ((INK, 6), (WHITE, 0)):
        p.paint(hud.polygon([(4 - grow, 48), (52, 6 - grow), (52, 90 + grow)]), colour)
        p.paint(hud.polygon([(316 + grow, 48), (268, 6 - grow), (268, 90 + grow)]), colour)
        p.paint(hud.rrect(46, 34 - grow, 274, 62 + grow, 10), colour)
    p.save("drag")


if __name__ == "__main__":
    os.makedirs(hud.OUT, exist_ok=True)
    finger()
    arrow("arrow_left", True)
    arrow("arrow_right", False)
    drag()
