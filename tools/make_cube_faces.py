#!/usr/bin/env python3
"""Draws the cube pieces' face pictures into content/sprites/CubeFaces/faces.png: one 192x64 RGBA strip
of three 64x64 pictures, left to right
  a side face: an arrow pointing up the picture (the piece's arrow runs that way)
  the face the arrow leaves through: a dot, the arrow seen head-on
  the face behind: a ring
Run from the repository root: python3 tools/make_cube_faces.py
"""
import math
import os
import struct
import zlib

SIZE = 64
BODY = (246, 241, 232, 255)
EDGE = (214, 205, 190, 255)
INK = (52, 62, 86, 255)


def png(path, pixels):
    width = len(pixels[0])
    rows = b"".join(b"\x00" + bytes(sum((list(p) for p in row), [])) for row in pixels)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, len(pixels), 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                chunk(b"IEND", b""))


def canvas():
    img = [[BODY for _ in range(SIZE)] for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if min(x, y, SIZE - 1 - x, SIZE - 1 - y) < 3:
                img[y][x] = EDGE
    return img


def inside_polygon(px, py, poly):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def fill(img, test):
    # 4x4 samples per pixel for smooth edges; y runs top to bottom in the file.
    for y in range(SIZE):
        for x in range(SIZE):
            n = sum(test(x + (i + 0.5) / 4, y + (j + 0.5) / 4) for i in range(4) for j in range(4))
            if n:
                a = n / 16
                img[y][x] = tuple(round(img[y][x][k] * (1 - a) + INK[k] * a) for k in range(3)) + (255,)


def side():
    img = canvas()
    arrow = [(32, 10), (50, 30), (39, 30), (39, 54), (25, 54), (25, 30), (14, 30)]
    fill(img, lambda x, y: inside_polygon(x, y, arrow))
    return img


def head():
    img = canvas()
    fill(img, lambda x, y: math.hypot(x - 32, y - 32) < 14)
    return img


def tail():
    img = canvas()
    fill(img, lambda x, y: 9 < math.hypot(x - 32, y - 32) < 15)
    return img


def main():
    out = os.path.join("content", "sprites", "CubeFaces")
    os.makedirs(out, exist_ok=True)
    pictures = [side(), head(), tail()]
    strip = [sum((p[y] for p in pictures), []) for y in range(SIZE)]
    png(os.path.join(out, "faces.png"), strip)


if __name__ == "__main__":
    main()
