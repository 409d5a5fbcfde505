#!/usr/bin/env bash
# The game binary in a real window under Xvfb (Mesa's software renderer): `--scene Fixture --frames N
# --screenshot FILE` writes the last frame as PNG, and the PNG shows the fixture's three coloured cubes and
# its button label where the fixture says they are. Skipped, saying so, only where no X server can start.
set -euo pipefail
bin=$1
source "$(dirname "$0")/lib/xvfb.sh" "the window test"

"$bin" --scene Fixture --frames 5 --screenshot "$tmp/shot.png" --data-dir "$tmp/data" >"$tmp/log" 2>&1 || {
    echo "FAIL: the game exited with an error"; cat "$tmp/log"; exit 1; }
grep -q "Screenshot written" "$tmp/log" || { echo "FAIL: no screenshot reported"; cat "$tmp/log"; exit 1; }

PYTHONPATH="$(dirname "$0")/lib" python3 - "$tmp/shot.png" "$tmp/log" <<'PY'
import re, sys
from pngread import read_png


width, height, channels, rows = read_png(sys.argv[1])
log = open(sys.argv[2]).read()
def pixel(x, y):  # y from the bottom, as the fixture logs
    row = rows[height - 1 - y]
    return tuple(row[x * channels:x * channels + 3])

failures = []
for channel, name in enumerate(["red", "green", "blue"]):
    m = re.search(r"Fixture %s cube at (-?\d+),(-?\d+)" % name, log)
    if not m:
        failures.append("%s cube position not logged" % name)
        continue
    p = pixel(int(m.group(1)), int(m.group(2)))
    if any(p[channel] <= p[o] + 60 for o in range(3) if o != channel):
        failures.append("%s cube pixel is %s" % (name, p))
m = re.search(r"Fixture button at (-?\d+),(-?\d+),(-?\d+),(-?\d+)", log)
if not m:
    failures.append("button rect not logged")
else:
    x0, y0, x1, y1 = map(int, m.groups())
    face = pixel(x0 + 6, y0 + 6)
    label = sum(1 for y in range(max(y0, 0), min(y1, height)) for x in range(max(x0, 0), min(x1, width))
                if min(pixel(x, y)) > 200)
    if face == pixel(5, height - 5):
        failures.append("the button is not drawn (background colour %s)" % (face,))
    if label < 500:
        failures.append("only %d label pixels in the button" % label)
if failures:
    print("FAIL: " + "; ".join(failures))
    sys.exit(1)
print("window test: %dx%d screenshot shows the cubes and the label" % (width, height))
PY
