#!/usr/bin/env python3
"""Draws the rating ladder's pictures in the popup kit's style and writes its rivals:
  content/sprites/Rating/flag_*.png    the rivals' flags (rounded cards with stripes or a disc, brown outline)
  content/sprites/Rating/self_flag.png the player's own flag (a star)
  content/sprites/Rating/hint.png      the hint award (a light bulb)
  content/sprites/Rating/undo.png      the undo award (a turning arrow)
  content/config/RatingSettings.json   its "Names" and "Flags" lists (the other keys are left as they are)
Run from the repository root: python3 tools/make_rating_pictures.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_popup_kit import INK, blank, circle, paint, png, polygon, rrect, ring, shifted, star_points  # noqa: E402

NAMES = ["Mila", "Oskar", "Yuki", "Tomas", "Amara", "Lena", "Ravi", "Noor", "Felix", "Ines", "Kofi", "Sofia",
         "Arjun", "Hana", "Pablo", "Zoe", "Emil", "Lior", "Nia"]

W, H = 96, 64  # a flag's picture

# Each flag: (stripe colours top to bottom or left to right, vertical stripes, disc colour or None).
FLAGS = {
    "flag_blue": ([(48, 132, 228), (255, 255, 255), (48, 132, 228)], False, None),
    "flag_green": ([(64, 176, 40), (255, 248, 232), (250, 136, 24)], True, None),
    "flag_red": ([(226, 60, 52)], False, (255, 246, 196)),
    "flag_yellow": ([(255, 206, 60), (74, 44, 28)], False, None),
    "flag_violet": ([(140, 84, 210), (255, 255, 255)], True, (255, 206, 60)),
}


def card(draw_inside):
    img = blank(W, H)
    paint(img, rrect(2, 4, W - 2, H - 1, 9), (0, 0, 0, 60))
    paint(img, rrect(2, 2, W - 2, H - 3, 9), INK)
    inner = rrect(6, 6, W - 6, H - 7, 6)
    draw_inside(img, inner)
    return img


def clipped(inner, shape):
    return lambda px, py: max(inner(px, py), shape(px, py))


def flag(stripes, vertical, disc):
    def inside(img, inner):
        n = len(stripes)
        for i, color in enumerate(stripes):
            if vertical:
                x0, x1 = 6 + (W - 12) * i / n, 6 + (W - 12) * (i + 1) / n
                band = rrect(x0 - (0 if i == 0 else 1), -10, x1 + 1, H + 10, 0.5)
            else:
                y0, y1 = 6 + (H - 13) * i / n, 6 + (H - 13) * (i + 1) / n
                band = rrect(-10, y0 - (0 if i == 0 else 1), W + 10, y1 + 1, 0.5)
            paint(img, clipped(inner, band), color)
        if disc:
            paint(img, circle(W / 2, H / 2 - 1, 14), disc)
        paint(img, clipped(inner, rrect(8, 8, W - 8, 16, 4)), (255, 255, 255, 70))

    return card(inside)


def self_flag():
    def inside(img, inner):
        paint(img, inner, (250, 136, 24))
        star = polygon(star_points(W / 2, H / 2, 20, 8))
        paint(img, shifted(star, 0, 2), (186, 84, 16))
        paint(img, star, (255, 246, 196))

    return card(inside)


def hint():
    s = 128
    img = blank(s, s)
    c = s / 2
    paint(img, circle(c, 52, 40), INK)
    paint(img, rrect(42, 70, 86, 112, 8), INK)
    paint(img, circle(c, 52, 34), (255, 226, 92))
    paint(img, rrect(48, 84, 80, 106, 5), (150, 150, 160))
    paint(img, rrect(48, 92, 80, 95, 1), INK)
    paint(img, circle(50, 40, 9), (255, 255, 255, 150))
    return img


def undo():
    s = 128
    img = blank(s, s)
    c = s / 2
    # Three quarters of a ring, open at the top left where the arrow head sits.
    body = lambda px, py: max(ring(c, c + 6, 34, 16)(px, py), (c - 8) - px if py < c + 6 else -1e9)
    paint(img, lambda px, py: body(px, py) - 5, INK)
    head = polygon([(c - 6, 18), (c - 6, 62), (c - 38, 40)])
    paint(img, lambda px, py: head(px, py) - 5, INK)
    paint(img, body, (112, 196, 255))
    paint(img, head, (112, 196, 255))
    return img


def main():
    sprites = os.path.join("content", "sprites", "Rating")
    os.makedirs(sprites, exist_ok=True)
    for name, (stripes, vertical, disc) in FLAGS.items():
        png(os.path.join(sprites, name + ".png"), flag(stripes, vertical, disc))
    png(os.path.join(sprites, "self_flag.png"), self_flag())
    png(os.path.join(sprites, "hint.png"), hint())
    png(os.path.join(sprites, "undo.png"), undo())

    config = os.path.join("content", "config", "RatingSettings.json")
    with open(config) as f:
        settings = json.load(f)
    settings["Names"] = NAMES
    settings["Flags"] = list(FLAGS)
    with open(config, "w") as f:
        json.dump(settings, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
