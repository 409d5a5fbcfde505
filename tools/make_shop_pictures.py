#!/usr/bin/env python3
"""Draws the chest shop's pictures in the popup kit's style, and the 3D sticker cards:
  content/sprites/Shop/chest_free.png, chest_big.png, chest_epic.png   the three chests
  content/Resources/Shop/box_closed.png, box_opened.png                the sticker box, shut and open
  content/Resources/StickerCards/<album>/card_<i>.png                  the face of each sticker's 3D card:
      the sticker's own picture (its IconPath) on a white card with its stars; a plain placeholder face
      where the picture is not there yet
and points each sticker's PrefabPath in content/config/Stickers.json at its card.
Run from the repository root, after tools/make_stickers.py: python3 tools/make_shop_pictures.py
"""
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_popup_kit as kit  # noqa: E402

SHOP = os.path.join("content", "sprites", "Shop")
BOX = os.path.join("content", "Resources", "Shop")
CARDS = os.path.join("content", "Resources", "StickerCards")
CONFIG = os.path.join("content", "config", "Stickers.json")
RESOURCES = os.path.join("content", "Resources")


def read_png(path):
    # 8-bit greyscale, RGB or RGBA (with or without alpha), not interlaced: what the kit and the tools write.
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        tag = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace or kind not in (0, 2, 4, 6):
                raise ValueError(path + ": unsupported PNG layout")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[kind]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        row = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if channels == 1:
                row.append((px[0], px[0], px[0], 255))
            elif channels == 2:
                row.append((px[0], px[0], px[0], px[1]))
            elif channels == 3:
                row.append((px[0], px[1], px[2], 255))
            else:
                row.append(tuple(px))
        rows.append(row)
        prev = line
    return rows


def chest(body_top, body_bottom, band, gem):
    s = 192
    img = kit.blank(s, s)
    lid = kit.rrect(24, 40, 168, 92, 18)
    box = kit.rrect(28, 84, 164, 168, 10)
    for shape in (lid, box):
        kit.paint(img, kit.shifted(kit.grown(shape, 6), 0, 5), (0, 0, 0, 60))
        kit.paint(img, kit.grown(shape, 6), kit.INK)
    kit.paint(img, box, kit.vertical(body_top, body_bottom, 84, 168))
    kit.paint(img, lid, kit.vertical(tuple(min(255, c + 30) for c in body_top), body_top, 40, 92))
    for x0 in (48, 132):
        kit.paint(img, kit.rrect(x0, 42, x0 + 14, 166, 3), band)
    kit.paint(img, kit.rrect(20, 84, 172, 96, 4), band)
    kit.paint(img, kit.grown(kit.rrect(82, 78, 110, 112, 6), 4), kit.INK)
    kit.paint(img, kit.rrect(82, 78, 110, 112, 6), gem)
    kit.paint(img, kit.circle(62, 58, 7), (255, 255, 255, 120))
    return img


def box(opened):
    s = 256
    img = kit.blank(s, s)
    body = kit.rrect(40, 110, 216, 228, 14)
    kit.paint(img, kit.shifted(kit.grown(body, 6), 0, 6), (0, 0, 0, 60))
    kit.paint(img, kit.grown(body, 6), kit.INK)
    kit.paint(img, body, kit.vertical((236, 120, 164), (188, 70, 120), 110, 228))
    kit.paint(img, kit.rrect(118, 110, 138, 228, 3), (255, 220, 96))
    if opened:
        flap_l = kit.polygon([(40, 110), (10, 64), (90, 52), (128, 110)])
        flap_r = kit.polygon([(128, 110), (166, 52), (246, 64), (216, 110)])
        for flap in (flap_l, flap_r):
            kit.paint(img, kit.grown(flap, 5), kit.INK)
            kit.paint(img, flap, (246, 150, 190))
        kit.paint(img, kit.polygon(kit.star_points(128, 74, 30, 13)), (255, 240, 130, 220))
    else:
        lid = kit.rrect(30, 84, 226, 118, 10)
        kit.paint(img, kit.grown(lid, 6), kit.INK)
        kit.paint(img, lid, kit.vertical((248, 150, 190), (220, 100, 150), 84, 118))
        kit.paint(img, kit.rrect(118, 84, 138, 118, 3), (255, 220, 96))
    return img


def card(icon, stars, hue):
    w, h = 256, 320
    img = kit.blank(w, h)
    # Opaque to the corners: the card is drawn unlit and without blending.
    kit.paint(img, kit.rrect(-8, -8, w + 8, h + 8, 1), kit.INK)
    kit.paint(img, kit.rrect(10, 10, w - 10, h - 10, 18), (252, 248, 238))
    window = (24, 24, w - 24, 256)
    if icon is None:
        # The sticker's picture is not drawn yet: a plain tile of its album's colour.
        kit.paint(img, kit.rrect(*window, 12), kit.vertical(hue, tuple(c * 0.7 for c in hue), 24, 256))
        kit.paint(img, kit.polygon(kit.star_points(w / 2, 140, 54, 22)), (255, 255, 255, 200))
    else:
        ih, iw = len(icon), len(icon[0])
        x0, y0, x1, y1 = window
        side = min(x1 - x0, y1 - y0)
        ox, oy = x0 + (x1 - x0 - side) / 2, y0 + (y1 - y0 - side) / 2
        for y in range(int(oy), int(oy + side)):
            for x in range(int(ox), int(ox + side)):
                sx = min(iw - 1, int((x - ox) * iw / side))
                sy = min(ih - 1, int((y - oy) * ih / side))
                r, g, b, a = icon[sy][sx]
                kit.over(img, x, y, (r, g, b, a), 1.0)
    for i in range(stars):
        cx = w / 2 + (i - (stars - 1) / 2) * 36
        shape = kit.polygon(kit.star_points(cx, 288, 16, 7))
        kit.paint(img, kit.grown(shape, 3), kit.INK)
        kit.paint(img, shape, (255, 206, 48))
    return img


HUES = [(120, 190, 90), (240, 160, 70), (90, 130, 220), (200, 100, 200), (80, 190, 190)]


def resources_file(asset_path):
    # "Assets/Resources/Stickers/a/icon_0.png" -> content/Resources/Stickers/a/icon_0.png
    marker = "/Resources/"
    at = asset_path.find(marker)
    if at < 0:
        return None
    return os.path.join(RESOURCES, asset_path[at + len(marker):])


def main():
    os.makedirs(SHOP, exist_ok=True)
    os.makedirs(BOX, exist_ok=True)
    kit.png(os.path.join(SHOP, "chest_free.png"), chest((120, 190, 90), (70, 140, 60), (200, 200, 210), (120, 220, 255)))
    kit.png(os.path.join(SHOP, "chest_big.png"), chest((186, 120, 70), (130, 80, 46), (250, 200, 70), (240, 80, 90)))
    kit.png(os.path.join(SHOP, "chest_epic.png"), chest((140, 90, 210), (90, 56, 150), (255, 220, 96), (255, 240, 130)))
    kit.png(os.path.join(BOX, "box_closed.png"), box(False))
    kit.png(os.path.join(BOX, "box_opened.png"), box(True))

    with open(CONFIG) as f:
        config = json.load(f)
    for a, album in enumerate(config.get("Albums", [])):
        folder = os.path.join(CARDS, album["ID"])
        os.makedirs(folder, exist_ok=True)
        for i, sticker in enumerate(album.get("Stickers", [])):
            source = resources_file(sticker.get("IconPath", ""))
            icon = read_png(source) if source and os.path.exists(source) else None
            kit.png(os.path.join(folder, "card_%d.png" % i), card(icon, sticker.get("Stars", 1), HUES[a % len(HUES)]))
            sticker["PrefabPath"] = "Assets/Resources/StickerCards/%s/card_%d.prefab" % (album["ID"], i)
    with open(CONFIG, "w") as f:
        json.dump(config, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
