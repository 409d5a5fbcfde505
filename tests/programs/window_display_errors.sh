#!/usr/bin/env bash
# A game window that cannot be shown is an error, never an invisible game: with no X server behind DISPLAY,
# on a video driver that shows nothing, or when the X connection is lost during play, the game says so in
# one line and exits non-zero, promptly.
set -uo pipefail
bin=$1
source "$(dirname "$0")/lib/xvfb.sh" "the lost-display case"
fail() { echo "FAIL: $*"; exit 1; }

# A display that nobody serves (a number no server uses).
env DISPLAY=:987 WAYLAND_DISPLAY= SDL_VIDEODRIVER= timeout 30 "$bin" --data-dir "$tmp/d1" >"$tmp/out" 2>"$tmp/err"
code=$?
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "no display: exit $code"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || { cat "$tmp/err"; fail "no display: not one line on stderr"; }
grep -q "No display found" "$tmp/err" || fail "no display: $(cat "$tmp/err")"

# A driver that opens no visible window, for a play run.
env DISPLAY= SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 30 "$bin" --data-dir "$tmp/d2" \
    >"$tmp/out" 2>"$tmp/err"
code=$?
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "offscreen driver: exit $code (an invisible game ran)"
grep -q 'video driver shows no window' "$tmp/err" || fail "offscreen driver: $(cat "$tmp/err")"

# The X server goes away while the game plays.
SDL_AUDIODRIVER=dummy "$bin" --data-dir "$tmp/d3" >"$tmp/out" 2>"$tmp/err" &
game=$!
for _ in $(seq 300); do
    grep -q "Level setup and signals complete" "$tmp/out" && break
    sleep 0.1
done
grep -q "Level setup and signals complete" "$tmp/out" || { kill "$game"; fail "the game did not start"; }
kill "$xvfb_pid"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then
    kill -9 "$game"
    fail "lost display: the game still runs 10 s after its X server went"
fi
wait "$game"
code=$?
[ "$code" -ne 0 ] || fail "lost display: exit 0 ($(tail -n 3 "$tmp/out"))"
grep -qi "X connection\|X server\|display" "$tmp/err" || fail "lost display: nothing said ($(cat "$tmp/err"))"
xvfb_pid=
echo "window display errors: no display, an invisible driver and a lost X connection each end non-zero"
