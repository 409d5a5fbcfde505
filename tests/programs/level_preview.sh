#!/usr/bin/env bash
# `--level 5 --frames 30 --screenshot FILE` in a real window under Xvfb: the level preview builds the
# hand-made fifth level and the picture shows its pieces (white bodies with dark arrows) in the middle of
# the view. Skipped, saying so, only where no X server can start.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/xvfb.sh" "the level preview test"

"$bin" --level 5 --frames 30 --screenshot "$tmp/shot.png" --data-dir "$tmp/data" >"$tmp/log" 2>&1 || {
    echo "FAIL: the game exited with an error"; cat "$tmp/log"; exit 1; }
grep -q "Screenshot written" "$tmp/log" || { echo "FAIL: no screenshot reported"; cat "$tmp/log"; exit 1; }
grep -q "\[Preview\] Level 5: 16 pieces" "$tmp/log" || { echo "FAIL: level 5 not built"; cat "$tmp/log"; exit 1; }
! grep -q '^\[error\]' "$tmp/log" || { echo "FAIL: the preview logged errors"; cat "$tmp/log"; exit 1; }

PYTHONPATH="$(dirname "$0")/lib" python3 - "$tmp/shot.png" <<'PY'
import sys
from pngread import read_png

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
