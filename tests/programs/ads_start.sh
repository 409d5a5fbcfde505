#!/bin/bash
# A short headless run starts the advertising SDK at the puzzle scene's first frame and hears it report
# that it is initialised; the attribution SDK starts from that report.
# Usage: ads_start.sh <game binary>
set -u
BIN="$1"
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT

fail() { echo "FAIL: $*"; echo "--- run output:"; cat "$DIR/out.txt"; exit 1; }

"$BIN" --headless --frames 120 --data-dir "$DIR/data" >"$DIR/out.txt" 2>&1 || fail "the run exited with $?"
for line in "AdsService: starting the advertising SDK" "AdsService: advertising SDK initialised" \
    "Attribution SDK: started"; do
    grep -q "$line" "$DIR/out.txt" || fail "no \"$line\" in the log"
done
[ "$(grep -c "AdsService: starting the advertising SDK" "$DIR/out.txt")" = 1 ] || fail "the SDK started twice"
echo "ads start: ok"
