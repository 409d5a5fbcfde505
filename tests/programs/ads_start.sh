#!/bin/bash
# A short headless run starts the advertising SDK at the puzzle scene's first frame and hears it report
# that it is initialised; the attribution SDK starts from that report. An SDK that never reports (set in
# the player's own sdk.json) is given up after its time limit and the first level is set up all the same.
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

# The SDK that never answers.
mkdir -p "$DIR/silent"
echo '{"Ads": {"NeverInitialise": true, "StartTimeoutSeconds": 1.0}}' >"$DIR/silent/sdk.json"
"$BIN" --headless --frames 180 --data-dir "$DIR/silent" >"$DIR/out.txt" 2>&1 || fail "the silent-SDK run exited with $?"
grep -q "has not reported ready after 1 s" "$DIR/out.txt" || fail "no time-limit warning with a silent SDK"
grep -q "SetupLevel: END" "$DIR/out.txt" || fail "the first level was not set up with a silent SDK"
echo "ads start: ok"
