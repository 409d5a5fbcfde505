#!/usr/bin/env python3
"""Draws the room scene's own pictures in the popup kit's style:
  content/Resources/RoomUi/edit_point.png        an edit point that can be coloured (a brush in a ring)
  content/Resources/RoomUi/edit_point_done.png   a coloured point, or one waiting while another is edited
  content/Resources/RoomUi/settings.png          the top bar's settings gear
  content/Resources/RoomUi/wheel.png             the light wheel turning behind the chest
  content/Resources/RoomUi/swatch.png            a colour sample (white, tinted by the game)
  content/Resources/RoomUi/swatch_ring.png       the ring that marks the chosen sample
  content/Resources/Chest/chest_level_closed.png, chest_level_open.png   the room's gift chest
  content/Resources/Chest/chest_star_closed.png, chest_star_open.png     the star chest
  content/Resources/Chest/icon_hint.png, icon_coins.png                  what a chest gives
Run from the repository root: python3 tools/make_room_ui.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_popup_kit as kit  # noqa: E402
import make_popup_icons as icons  # noqa: E402

OUT = os.path.join("content", "Resources", "RoomUi")
CHEST_OUT = os.path.join("content", "Resources", "Chest")

WOOD = ((226, 142, 72), (176, 94, 44), (206, 120, 60), (150, 74, 36))
BLUE = ((120, 170, 240), (60, 100, 190), (96, 146, 226), (46, 80, 160))
RING = (28, 78, 168)


def brush(img, c, k, handle, tip):
    # A paint brush leaning to the right.
    def rot(points):
        a = math.radians(40)
        return [(c + (x - c) * math.cos(a) - (y - c) * math.sin(a), c + (x - c) * math.sin(a) + (y - c) * math.cos(a))
                for x, y in points]

    stick = kit.polygon(rot([(c - 7 * k, c - 44 * k), (c + 7 * k, c - 44 * k), (c + 7 * k, c + 2 * k), (c - 7 * k, c + 2 * k)]))
    band = kit.polygon(rot([(c - 10 * k, c + 2 * k), (c + 10 * k, c + 2 * k), (c + 10 * k, c + 14 * k), (c - 10 * k, c + 14 * k)]))
    bristle = kit.polygon(rot([(c - 11 * k, c + 14 * k), (c + 11 * k, c + 14 * k), (c + 4 * k, c + 44 * k), (c - 4 * k, c + 44 * k)]))
    for shape in (stick, band, bristle):
        kit.paint(img, kit.grown(shape, 3 * k), kit.INK)
    kit.paint(img, stick, handle)
    kit.paint(img, band, (196, 200, 210))
    kit.paint(img, bristle, tip)


def edit_point(done):
    s = 128
    img = kit.blank(s, s)
    c = s / 2
    disc = kit.circle(c, c, 54)
    kit.paint(img, kit.shifted(kit.grown(disc, 5), 0, 4), (0, 0, 0, 70))
    kit.paint(img, kit.grown(disc, 5), kit.INK)
    if done:
        kit.paint(img, disc, kit.vertical((214, 214, 220), (160, 162, 172), 10, 118))
        brush(img, c, 0.9, (150, 140, 132), (190, 190, 196))
    else:
        kit.paint(img, disc, kit.vertical((255, 250, 236), (250, 214, 120), 10, 118))
        kit.paint(img, kit.ring(c, c, 46, 4), (255, 255, 255, 200))
        brush(img, c, 0.9, (214, 120, 60), (236, 70, 110))
    return img


def settings():
    s = 128
    img = kit.blank(s, s)
    c = s / 2
    teeth = []
    for i in range(48):
        a = i * 2 * math.pi / 48
        r = 56 if (i // 3) % 2 == 0 else 44
        teeth.append((c + r * math.cos(a), c + r * math.sin(a)))
    gear = kit.polygon(teeth)
    kit.paint(img, kit.shifted(kit.grown(gear, 4), 0, 4), (0, 0, 0, 70))
    kit.paint(img, kit.grown(gear, 4), kit.INK)
    kit.paint(img, gear, kit.vertical((176, 214, 255), (70, 130, 220), 8, 120))
    kit.paint(img, kit.grown(kit.circle(c, c, 18), 4), kit.INK)
    kit.paint(img, kit.circle(c, c, 18), (240, 246, 255))
    return img


def chest(opened, palette=WOOD):
    w, h = 256, 224
    img = kit.blank(w, h)
    cx = w / 2
    body = kit.rrect(30, 104, w - 30, h - 14, 16)
    if opened:
        glow = kit.circle(cx, 96, 86)
        kit.paint(img, glow, lambda px, py: (255, 236, 140, max(0, 200 - math.hypot(px - cx, py - 96) * 2.3)))
        lid = kit.rrect(36, 20, w - 36, 70, 16)
        inner = kit.rrect(40, 84, w - 40, 116, 8)
    else:
        lid = kit.rrect(26, 50, w - 26, 118, 20)
        inner = None
    kit.paint(img, kit.shifted(kit.grown(body, 6), 0, 5), (0, 0, 0, 70))
    kit.paint(img, kit.grown(body, 6), kit.INK)
    kit.paint(img, body, kit.vertical(palette[2], palette[3], 104, h - 14))
    if inner:
        kit.paint(img, kit.grown(inner, 4), kit.INK)
        kit.paint(img, inner, (255, 214, 90))
    kit.paint(img, kit.grown(lid, 6), kit.INK)
    kit.paint(img, lid, kit.vertical(palette[0], palette[1], 20, 118))
    for x in (62, w - 62):  # the metal bands
        band = kit.rrect(x - 12, 104, x + 12, h - 14, 3)
        kit.paint(img, band, (246, 200, 70))
    lock = kit.rrect(cx - 20, 100 if not opened else 118, cx + 20, 150 if not opened else 162, 8)
    kit.paint(img, kit.grown(lock, 4), kit.INK)
    kit.paint(img, lock, (255, 220, 90))
    return img


def wheel():
    s = 256
    img = kit.blank(s, s)
    c = s / 2
    for i in range(12):
        a0 = i * 2 * math.pi / 12
        a1 = a0 + math.pi / 12
        ray = kit.polygon([(c, c), (c + 130 * math.cos(a0), c + 130 * math.sin(a0)),
                           (c + 130 * math.cos(a1), c + 130 * math.sin(a1))])
        kit.paint(img, ray, lambda px, py: (255, 244, 190, max(0, 170 - math.hypot(px - c, py - c) * 1.3)))
    return img


def swatch():
    s = 96
    img = kit.blank(s, s)
    c = s / 2
    kit.paint(img, kit.circle(c, c, 38), (255, 255, 255))
    return img


def swatch_ring():
    # Deep blue, so it stands out from the cream card (the game sets its strength: full when chosen, half
    # for the others).
    s = 96
    img = kit.blank(s, s)
    c = s / 2
    kit.paint(img, kit.ring(c, c, 43, 6), RING)
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "edit_point": edit_point(False),
        "edit_point_done": edit_point(True),
        "settings": settings(),
        "wheel": wheel(),
        "swatch": swatch(),
        "swatch_ring": swatch_ring(),
    }
    for name, img in pictures.items():
        kit.png(os.path.join(OUT, name + ".png"), img)
        print("wrote", os.path.join(OUT, name + ".png"))
    os.makedirs(CHEST_OUT, exist_ok=True)
    chests = {
        "chest_level_closed": chest(False),
        "chest_level_open": chest(True),
        "chest_star_closed": chest(False, BLUE),
        "chest_star_open": chest(True, BLUE),
        "icon_hint": icons.bulb(128),
        "icon_coins": kit.coin(),
    }
    for name, img in chests.items():
        kit.png(os.path.join(CHEST_OUT, name + ".png"), img)
        print("wrote", os.path.join(CHEST_OUT, name + ".png"))


if __name__ == "__main__":
    main()
