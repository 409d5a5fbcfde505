#!/usr/bin/env bash
# `--level 5 --frames 30 --screenshot FILE` in a real window under Xvfb: the level preview builds the
# hand-made fifth level and the picture shows its pieces (white bodies with dark arrows) in the middle of
# the view. Skipped, saying so, only where no X server can start.
set -euo pipefail
bin=$1
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed, so no X server can be started for the level preview test"
    exit 0
fi
# Xvfb picks a free display itself (tests may run in parallel) and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
    echo "SKIPPED: Xvfb could not be started, so there is no X server for the level preview test"
    exit 0
fi
export DISPLAY=":$(head -n1 "$tmp/display")" LIBGL_ALWAYS_SOFTWARE=1 SDL_VIDEODRIVER=x11
# In sanitizer builds the GL driver's and D-Bus's allocations outlive exit; they are not the game's leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$bin" --level 5 --frames 30 --screenshot "$tmp/shot.png" --data-dir "$tmp/data" >"$tmp/log" 2>&1 || {
    echo "FAIL: the game exited with an error"; cat "$tmp/log"; exit 1; }
grep -q "Screenshot written" "$tmp/log" || { echo "FAIL: no screenshot reported"; cat "$tmp/log"; exit 1; }
grep -q "\[Preview\] Level 5: 16 pieces" "$tmp/log" || { echo "FAIL: level 5 not built"; cat "$tmp/log"; exit 1; }

python3 - "$tmp/shot.png" <<'PY'
import struct, sys, zlib
def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "expected 8-bit RGB or RGBA"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows

width, height, channels, rows = read_png(sys.argv[1])
# The middle third of the picture: the shape's bodies are light, its arrows dark; the corners are the
# background.
light = dark = 0
for y in range(height // 3, 2 * height // 3):
    for x in range(width // 4, 3 * width // 4):
        r, g, b = rows[y][x * channels:x * channels + 3]
        if min(r, g, b) > 200: light += 1
        if max(r, g, b) < 90: dark += 1
corner = tuple(rows[5][5 * channels:5 * channels + 3])
if light < 2000 or dark < 500:
    print("FAIL: the middle shows %d light and %d dark pixels (corner %s)" % (light, dark, corner))
    sys.exit(1)
print("level preview: %dx%d, %d light and %d dark pixels in the middle" % (width, height, light, dark))
PY
