#!/usr/bin/env python3
"""Draws the popup kit every popup is built from:
  content/sprites/PopupKit/*.png   panel, inset, three button styles, coin, video, arrow, band, band zone,
                                   confetti and spinner pictures (RGBA)
  content/fonts/KitNumbers.ttf     a rounded bold font of "$", digits, "x", "+", "-", ":", "/", "." and space
Panels and buttons are cut in nine by the game (corners kept, edges and middle stretched); their corner size
is SLICE below and in game/Scenes/PopupKit.cpp. Between the corners they keep only a thin band (MIDDLE), so a
stretched edge is never squeezed (a squeezed band is drawn from a blurred, smaller copy of the picture, which
smears the outline past the ends), and their outline runs along the picture's left, right and top edges, so
the edge of a button or a card on the screen is the edge of its rectangle.
Run from the repository root: python3 tools/make_popup_kit.py
"""
import math
import os
import struct
import zlib

SLICE = 48  # corner size of the nine-cut pictures, in pixels
MIDDLE = 8  # the band between two corners of a nine-cut picture
CUT = 2 * SLICE + MIDDLE  # the side of a nine-cut picture

INK = (74, 44, 28)  # the dark brown outline everything shares


# ---------------------------------------------------------------- pictures


def png(path, img):
    height = len(img)
    width = len(img[0])
    raw = bytearray()
    for row in img:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    if os.path.dirname(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def clamp8(v):
    return max(0, min(255, int(round(v))))


def blank(w, h, color=(0.0, 0.0, 0.0, 0.0)):
    return [[color for _ in range(w)] for _ in range(h)]


def over(img, x, y, color, coverage):
    # Straight-alpha "over" of one colour with `coverage` (0..1) on pixel x, y.
    if coverage <= 0:
        return
    r, g, b, a = color if len(color) == 4 else (*color, 255)
    sa = a / 255.0 * min(coverage, 1.0)
    dr, dg, db, da = img[y][x]
    da /= 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return
    img[y][x] = ((r * sa + dr * da * (1 - sa)) / oa, (g * sa + dg * da * (1 - sa)) / oa,
                 (b * sa + db * da * (1 - sa)) / oa, oa * 255)


def paint(img, sdf, color):
    # Fills where the signed distance is below 0, with one pixel of smooth edge; `color` may be a function
    # of (x, y) for gradients.
    for y in range(len(img)):
        for x in range(len(img[0])):
            px, py = x + 0.5, y + 0.5
            d = sdf(px, py)
            cov = 0.5 - d
            if cov <= 0:
                continue
            over(img, x, y, color(px, py) if callable(color) else color, cov)


def rrect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return sdf


def circle(cx, cy, r):
    return lambda px, py: math.hypot(px - cx, py - cy) - r


def ring(cx, cy, r, width):
    return lambda px, py: abs(math.hypot(px - cx, py - cy) - r) - width / 2


def polygon(points):
    def sdf(px, py):
        best = 1e9
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            ax, ay = points[j]
            bx, by = points[i]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(px - ax - ex * t, py - ay - ey * t))
            if (by > py) != (ay > py) and px < (ax - bx) * (py - by) / (ay - by) + bx:
                inside = not inside
            j = i
        return -best if inside else best

    return sdf


def star_points(cx, cy, outer, inner, n=5, turn=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def grown(sdf, by):
    return lambda px, py: sdf(px, py) - by


def shifted(sdf, dx, dy):
    return lambda px, py: sdf(px - dx, py - dy)


def vertical(top, bottom, y0, y1):
    def color(px, py):
        t = max(0.0, min(1.0, (py - y0) / max(y1 - y0, 1)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3)) + (255,)

    return color


def panel(light, dark, w=CUT, h=CUT):
    # Cream card with a brown outline, a soft lit top and a drop shadow under it.
    img = blank(w, h)
    body = rrect(0, 0, w, h - 8, 40)
    paint(img, shifted(body, 0, 6), (0, 0, 0, 70))
    paint(img, body, INK)
    paint(img, grown(body, -6), vertical(light, dark, 0, h - 8))
    paint(img, rrect(20, 12, w - 20, 40, 14), (255, 255, 255, 70))
    return img


def button(top, bottom, lip, w=CUT, h=CUT):
    # A raised candy button: outline, a darker lip underneath, a gradient face and a gloss band.
    img = blank(w, h)
    outer = rrect(0, 0, w, h - 4, 40)
    paint(img, shifted(outer, 0, 4), (0, 0, 0, 60))
    paint(img, outer, INK)
    paint(img, grown(outer, -5), lip)
    face = rrect(5, 5, w - 5, h - 21, 35)
    paint(img, face, vertical(top, bottom, 0, h - 21))
    paint(img, rrect(18, 10, w - 18, 34, 13), (255, 255, 255, 90))
    return img


def coin():
    s = 128
    img = blank(s, s)
    c = s / 2
    paint(img, circle(c, c + 3, 58), (0, 0, 0, 60))
    paint(img, circle(c, c, 58), INK)
    paint(img, circle(c, c, 52), (214, 134, 20))
    paint(img, circle(c, c - 3, 49), vertical((255, 226, 92), (246, 172, 32), 12, 110))
    paint(img, ring(c, c - 2, 36, 5), (214, 134, 20, 200))
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 26 if i % 2 == 0 else 11
        star.append((c + r * math.cos(a), c - 2 + r * math.sin(a)))
    paint(img, shifted(polygon(star), 0, 3), (196, 112, 10))
    paint(img, polygon(star), (255, 246, 196))
    paint(img, rrect(36, 20, 70, 30, 5), (255, 255, 255, 120))
    return img


def video():
    # A film camera: a rounded body with a lens triangle, white on the kit's outline.
    w, h = 128, 96
    img = blank(w, h)
    body = rrect(10, 18, 84, 80, 14)
    lens = polygon([(80, 49), (118, 24), (118, 74)])
    for shape in (body, lens):
        paint(img, shifted(grown(shape, 6), 0, 3), (0, 0, 0, 60))
        paint(img, grown(shape, 6), INK)
    paint(img, body, (255, 255, 255))
    paint(img, grown(lens, -1), (255, 255, 255))
    paint(img, polygon([(38, 34), (38, 64), (62, 49)]), (232, 66, 60))
    return img


def arrow():
    # The multiplier pointer: points down onto the band.
    w, h = 64, 80
    img = blank(w, h)
    tip = polygon([(8, 10), (56, 10), (32, 70)])
    paint(img, shifted(grown(tip, 6), 0, 3), (0, 0, 0, 70))
    paint(img, grown(tip, 6), INK)
    paint(img, grown(tip, 1), vertical((255, 92, 80), (200, 30, 40), 10, 70))
    paint(img, polygon([(18, 16), (44, 16), (32, 30)]), (255, 255, 255, 110))
    return img


def band():
    # The multiplier band's frame; the coloured zones are laid on it from the configuration.
    w, h = 160, 96
    img = blank(w, h)
    outer = rrect(4, 4, w - 4, h - 4, 30)
    paint(img, shifted(outer, 0, 4), (0, 0, 0, 70))
    paint(img, outer, INK)
    paint(img, grown(outer, -5), (120, 70, 44))
    return img


def zone():
    # One zone of the band, white so the game tints it: a face with a gloss band and a darker foot.
    w, h = 64, 72
    img = blank(w, h)
    paint(img, rrect(0, 0, w, h, 10), vertical((255, 255, 255), (205, 205, 205), 0, h))
    paint(img, rrect(6, 6, w - 6, 24, 8), (255, 255, 255, 140))
    return img


def confetti():
    w, h = 24, 14
    img = blank(w, h)
    paint(img, rrect(1, 1, w - 1, h - 1, 4), (255, 255, 255))
    return img


def spinner():
    s = 128
    img = blank(s, s)
    c = s / 2
    for i in range(12):
        a = i * math.pi / 6
        x, y = c + 44 * math.cos(a), c + 44 * math.sin(a)
        paint(img, circle(x, y, 10 - i * 0.5), (255, 255, 255, 255 - i * 16))
    return img


# ---------------------------------------------------------------- font

UPM = 1000
WEIGHT = 150  # stroke width in font units
ASCENT, DESCENT = 800, 200


def arc(cx, cy, rx, ry, a0, a1, steps=None):
    steps = steps or max(8, int(abs(a1 - a0) / 8))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def disc(cx, cy, r, n=20):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def stroke(points, closed=False):
    """Contours covering a round-capped stroke of WEIGHT along `points` (font units, y up)."""
    half = WEIGHT / 2
    contours = []
    pts = points + [points[0]] if closed else points
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        dx, dy = bx - ax, by - ay
        length = math.hypot(dx, dy)
        if length < 1e-6:
            continue
        nx, ny = -dy / length * half, dx / length * half
        contours.append([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)])
    for x, y in pts:
        contours.append(disc(x, y, half))
    return contours


def ellipse_ring(cx, cy, rx, ry):
    outer = arc(cx, cy, rx + WEIGHT / 2, ry + WEIGHT / 2, 0, 360, 48)[:-1]
    inner = arc(cx, cy, rx - WEIGHT / 2, ry - WEIGHT / 2, 0, 360, 48)[:-1]
    return [outer, list(reversed(inner))]


def glyphs():
    # Digits 560 wide, drawn between the baseline and 700; strokes keep 75 units inside that box.
    L, R, B, T = 100, 460, 75, 625
    mid = (B + T) / 2
    cx = (L + R) / 2
    g = {}
    g["0"] = (620, ellipse_ring(cx + 30, mid, (R - L) / 2, (T - B) / 2))
    g["1"] = (620, stroke([(cx - 60, T - 80), (cx + 40, T), (cx + 40, B)]))
    g["2"] = (620, stroke(arc(cx + 30, T - 150, 170, 150, 160, -30, 24) + [(L + 30, B), (R + 30, B)]))
    g["3"] = (620, stroke(arc(cx + 30, T - 135, 160, 135, 150, -90, 24)) +
              stroke(arc(cx + 30, B + 140, 175, 140, 90, -210, 24)))
    g["4"] = (620, stroke([(R - 40, B), (R - 40, T), (L + 10, B + 170), (R + 40, B + 170)]))
    g["5"] = (620, stroke([(R + 10, T), (L + 60, T), (L + 40, mid + 30)]) +
              stroke(arc(cx + 30, B + 165, 180, 165, 150, -140, 26)))
    g["6"] = (620, ellipse_ring(cx + 30, B + 160, 175, 160) +
              stroke(arc(cx + 80, B + 160, 225, T - B - 160, 75, 180, 16) + [(cx + 30 - 175, B + 160)]))
    g["7"] = (620, stroke([(L + 20, T), (R + 40, T), (cx, B)]))
    g["8"] = (620, ellipse_ring(cx + 30, T - 130, 150, 130) + ellipse_ring(cx + 30, B + 150, 175, 150))
    g["9"] = (620, ellipse_ring(cx + 30, T - 160, 175, 160) +
              stroke(arc(cx - 20, T - 160, 225, T - B - 160, -105, 0, 16) + [(cx + 30 + 175, T - 160)]))
    g["$"] = (620, stroke(arc(cx + 30, T - 155, 150, 110, 20, 270, 20) +
                          arc(cx + 30, B + 155, 150, 110, 90, -160, 20)) +
              stroke([(cx + 30, T + 60), (cx + 30, B - 60)]))
    g["x"] = (560, stroke([(L, B), (R - 20, 480)]) + stroke([(L, 480), (R - 20, B)]))
    g["+"] = (600, stroke([(cx + 20, B + 60), (cx + 20, T - 60)]) + stroke([(L + 10, mid), (R + 30, mid)]))
    g["-"] = (480, stroke([(L, mid), (380, mid)]))
    g[":"] = (300, [disc(150, B + 20, 90), disc(150, 430, 90)])
    g["."] = (300, [disc(150, B + 20, 90)])
    g["/"] = (480, stroke([(L - 10, B - 40), (390, T + 40)]))
    g[" "] = (300, [])
    return g


def clockwise(contour):
    # TrueType fills clockwise contours (y up); holes run the other way and are given already reversed.
    area = sum(ax * by - bx * ay for (ax, ay), (bx, by) in zip(contour, contour[1:] + contour[:1]))
    return contour if area < 0 else list(reversed(contour))


def glyph_data(contours, is_ring_hole):
    if not contours:
        return b"", (0, 0, 0, 0), 0
    fixed = []
    for index, c in enumerate(contours):
        c = [(int(round(x)), int(round(y))) for x, y in c]
        fixed.append(list(reversed(clockwise(c))) if is_ring_hole(index) else clockwise(c))
    xs = [x for c in fixed for x, _ in c]
    ys = [y for c in fixed for _, y in c]
    box = (min(xs), min(ys), max(xs), max(ys))
    ends, flags, coords_x, coords_y = [], bytearray(), bytearray(), bytearray()
    n = 0
    px = py = 0
    for c in fixed:
        for x, y in c:
            flags.append(0x01)  # on the curve; full 16-bit deltas
            coords_x += struct.pack(">h", x - px)
            coords_y += struct.pack(">h", y - py)
            px, py = x, y
            n += 1
        ends.append(n - 1)
    data = struct.pack(">hhhhh", len(fixed), *box)
    data += b"".join(struct.pack(">H", e) for e in ends) + struct.pack(">H", 0)
    data += bytes(flags) + bytes(coords_x) + bytes(coords_y)
    if len(data) % 2:
        data += b"\x00"
    return data, box, n


def font(path):
    table = glyphs()
    chars = sorted(table)
    glyph_blobs = [b""]  # glyph 0: .notdef, empty
    metrics = [(500, 0)]
    boxes = []
    max_points = max_contours = 0
    for ch in chars:
        advance, contours = table[ch]
        holes = set()
        if ch in "0689":
            # ellipse_ring gives (outer, reversed inner) pairs first: every second contour of those is a hole.
            rings = {"0": 1, "6": 1, "8": 2, "9": 1}[ch]
            holes = {2 * i + 1 for i in range(rings)}
        blob, box, points = glyph_data(contours, lambda i, holes=holes: i in holes)
        glyph_blobs.append(blob)
        metrics.append((advance, box[0]))
        if blob:
            boxes.append(box)
        max_points = max(max_points, points)
        max_contours = max(max_contours, len(contours))
    count = len(glyph_blobs)
    offsets, glyf = [0], b""
    for blob in glyph_blobs:
        glyf += blob
        offsets.append(len(glyf))
    loca = b"".join(struct.pack(">I", o) for o in offsets)
    x_min = min(b[0] for b in boxes)
    y_min = min(b[1] for b in boxes)
    x_max = max(b[2] for b in boxes)
    y_max = max(b[3] for b in boxes)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, UPM, 0, 0,
                       x_min, y_min, x_max, y_max, 0, 8, 2, 1, 0)
    max_adv = max(a for a, _ in metrics)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, ASCENT, -DESCENT, 0, max_adv, 0, 0, x_max, 1, 0, 0,
                       0, 0, 0, 0, 0, count)
    hmtx = b"".join(struct.pack(">Hh", a, lsb) for a, lsb in metrics)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, count, max_points, max_contours, 0, 0, 2, 0, 0, 0, 0,
                       0, 0, 0, 0)
    # cmap format 4: one segment per character, then the closing 0xFFFF one.
    segs = [(ord(ch), ord(ch), i + 1) for i, ch in enumerate(chars)] + [(0xFFFF, 0xFFFF, 0)]
    seg_x2 = len(segs) * 2
    search = 2 ** int(math.log2(len(segs))) * 2
    sub = struct.pack(">HHHH", seg_x2, search, int(math.log2(search // 2)), seg_x2 - search)
    sub += b"".join(struct.pack(">H", e) for _, e, _ in segs) + struct.pack(">H", 0)
    sub += b"".join(struct.pack(">H", s) for s, _, _ in segs)
    sub += b"".join(struct.pack(">H", (g - s) & 0xFFFF if g else 1) for s, _, g in segs)
    sub += b"".join(struct.pack(">H", 0) for _ in segs)
    fmt4 = struct.pack(">HHH", 4, 6 + len(sub), 0) + sub
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + fmt4
    names = {1: "KitNumbers", 2: "Regular", 4: "KitNumbers", 6: "KitNumbers"}
    records, strings = b"", b""
    for nid, text in names.items():
        raw = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(raw), len(strings))
        strings += raw
    name = struct.pack(">HHH", 0, len(names), 6 + 12 * len(names)) + records + strings
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    os2 = struct.pack(">HhHHHhhhhhhhhhhh10sIIII4sHHHhhhHHII", 1, 560, 700, 5, 0, 650, 700, 0, 140, 650,
                      700, 0, 480, 50, 250, 0, bytes(10), 1, 0, 0, 0, b"KITN", 0x40, 0x20, 0x78, ASCENT,
                      -DESCENT, 0, ASCENT, DESCENT, 1, 0)
    tables = {b"OS/2": os2, b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": loca, b"maxp": maxp, b"name": name, b"post": post}
    tags = sorted(tables)
    search = 2 ** int(math.log2(len(tags))) * 16
    out = struct.pack(">IHHHH", 0x00010000, len(tags), search, int(math.log2(search // 16)),
                      len(tags) * 16 - search)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        padded = data + b"\x00" * (-len(data) % 4)
        checksum = sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF
        out += struct.pack(">4sIII", tag, checksum, offset + len(body), len(data))
        body += padded
    with open(path, "wb") as f:
        f.write(out + body)


def main():
    sprites = os.path.join("content", "sprites", "PopupKit")
    os.makedirs(sprites, exist_ok=True)
    pictures = {
        "panel": panel((255, 248, 232), (247, 226, 190)),
        "inset": panel((236, 206, 160), (226, 190, 140)),
        "button_green": button((140, 226, 74), (64, 176, 40), (38, 120, 30)),
        "button_orange": button((255, 196, 70), (250, 136, 24), (186, 84, 16)),
        "button_blue": button((112, 196, 255), (48, 132, 228), (30, 84, 170)),
        "coin": coin(),
        "video": video(),
        "arrow": arrow(),
        "band": band(),
        "band_zone": zone(),
        "confetti": confetti(),
        "spinner": spinner(),
    }
    for name, img in pictures.items():
        png(os.path.join(sprites, name + ".png"), img)
    fonts = os.path.join("content", "fonts")
    os.makedirs(fonts, exist_ok=True)
    font(os.path.join(fonts, "KitNumbers.ttf"))


if __name__ == "__main__":
    main()
