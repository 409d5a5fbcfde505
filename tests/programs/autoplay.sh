#!/usr/bin/env bash
# The autoplay bot clears the first 20 authored levels headless through the victory popup, one line per
# level with the coins it paid, then the balance check and the frame-logic figures, exit 0; without
# --headless the flag is refused.
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out="$("$game" --headless --autoplay --levels 20 --quiet --data-dir "$tmp/data")" || { echo "$out"; fail "exit code"; }
[ "$(grep -cE '^level [0-9]+: [0-9]+ pieces, [0-9]+ taps, [0-9]+ hints, [0-9.]+ s, [0-9]+ coins paid(, to the rooms and back)?$' <<<"$out")" -eq 20 ] ||
    { echo "$out"; fail "20 won levels expected"; }
grep -q ', to the rooms and back$' <<<"$out" || { echo "$out"; fail "the room rule never sent the bot home"; }
grep -qE '^room [0-9]+: [a-z_]+ coloured for [0-9]+ coins \([0-9]+ -> [0-9]+\)$' <<<"$out" || { echo "$out"; fail "the bot bought no colour"; }
grep -qE '^balance: expected ([0-9]+), actual \1$' <<<"$out" || { echo "$out"; fail "the balances differ"; }
grep -qE '^frame logic: median [0-9.]+ ms, p99 [0-9.]+ ms, max [0-9.]+ ms$' <<<"$out" ||
    { echo "$out"; fail "no frame-logic line"; }
grep -q '^level 20: ' <<<"$out" || fail "the levels run from 1 to 20"
# Per-tap traces are debug lines: hidden by default, shown by --verbose; the game's own flow lines stay.
out="$("$game" --headless --autoplay --levels 2 --data-dir "$tmp/data2")" || fail "default level run"
grep -q "Haptic" <<<"$out" && fail "haptic traces at the default level"
grep -q '^\[info\] \[GC\] CheckWin: NORMAL WIN' <<<"$out" || fail "the game's win line is missing"
out="$("$game" --headless --autoplay --levels 2 --verbose --data-dir "$tmp/data3")" || fail "verbose run"
grep -q '^\[debug\] Haptic: medium impact' <<<"$out" || fail "--verbose shows the haptic traces"
"$game" --autoplay --quiet --data-dir "$tmp/data" >/dev/null 2>&1; [ $? -eq 2 ] || fail "--autoplay without --headless must exit 2"
echo "ok"
