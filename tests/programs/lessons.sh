#!/usr/bin/env bash
# From a fresh data folder the bot follows every lesson as a new player: level 1's tap lesson (three
# pointed pieces) and drag lesson, the room lesson of the first visit (point, colour, Apply), level 5's
# hint lesson (button, then the pointed piece twice), and prints each step; none comes again afterwards.
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out="$("$game" --headless --autoplay --levels 8 --quiet --data-dir "$tmp/data")" || { echo "$out"; fail "exit code"; }
count() { grep -c "$1" <<<"$out"; }
[ "$(count '^level 1 tap lesson: the finger points at a piece; tapped its tip ([0-9]*, [0-9]*)$')" -eq 3 ] || { echo "$out"; fail "three taps pointed on level 1"; }
[ "$(count '^level 1 drag lesson: ')" -eq 1 ] || { echo "$out"; fail "one drag on level 1"; }
[ "$(count '^level 5 hint lesson: the hint button is lifted')" -eq 1 ] || { echo "$out"; fail "the hint button on level 5"; }
[ "$(count '^level 5 hint lesson: the finger points at a piece')" -eq 2 ] || { echo "$out"; fail "the pointed piece twice"; }
[ "$(count '^room [0-9]* room lesson: ')" -eq 3 ] || { echo "$out"; fail "three steps of the room lesson, once"; }
grep -q 'room lesson: .*lifts the edit point "sofa"' <<<"$out" || { echo "$out"; fail "the named point first"; }
[ "$(count ' lesson: ')" -eq 10 ] || { echo "$out"; fail "no lesson step beyond those"; }
grep -qE '^balance: expected ([0-9]+), actual \1$' <<<"$out" || { echo "$out"; fail "the balances differ"; }
echo "ok"
