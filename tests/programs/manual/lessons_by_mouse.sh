#!/usr/bin/env bash
# The lessons pressed through by real mouse events from outside the game (xdotool), in a real window under
# a private Xvfb, at the points the game's --verbose log names for each step ("lesson tip: finger at X,Y on
# NAME", "lesson tip: arrow at X,Y on NAME", window pixels from the top left):
#   1. a fresh player: level 1's three pointed taps at the fingertip, then the drag lesson's drag;
#   2. the same player's data moved on to level 4 (as after three wins; sqlite3 on prefs.db), the home
#      button pressed (its place from the HUD's layout), and the room lesson's three arrows pressed:
#      the edit point, the last colour, Apply.
# Ends by reading back from prefs.db the stored lesson phase and the room's colours (the bought one).
# Slow (software GL, real time) and timing-bound, so it is run by hand, not in CI:
#   tests/programs/manual/lessons_by_mouse.sh build/default/cubepuzzle
set -u
game=$(realpath "$1")
source "$(dirname "$0")/../lib/xvfb.sh" "the lessons by mouse"
command -v xdotool >/dev/null || { echo "SKIPPED: xdotool is not installed"; exit 0; }
command -v sqlite3 >/dev/null || { echo "SKIPPED: sqlite3 is not installed"; exit 0; }
data="$tmp/data"
pid=
fail() { echo "FAIL: $*"; [ -n "$pid" ] && { echo "--- the game's log:"; tail -n 40 "$log"; }; stop; exit 1; }
stop() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; pid=; }

start() {  # the game in its window, its log in $log, its window in $wid
    log="$tmp/$1.log"
    "$game" --verbose --data-dir "$data" >"$log" 2>&1 &
    pid=$!
    wid=
    for _ in $(seq 200); do
        wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || fail "no window showed"
    eval "$(xdotool getwindowgeometry --shell "$wid")"  # WIDTH, HEIGHT
    echo "window: ${WIDTH}x${HEIGHT}"
}
# The nth (1-based) "lesson tip: WHAT at X,Y on NAME" line, waited for up to 30 s: "X Y NAME".
tip() {
    local what=$1 n=$2 line
    for _ in $(seq 300); do
        line=$(grep -o "lesson tip: $what at [0-9-]*,[0-9-]* on .*" "$log" | sed -n "${n}p")
        [ -n "$line" ] && { sed -E 's/.* at ([0-9-]+),([0-9-]+) on (.*)/\1 \2 \3/' <<<"$line"; return; }
        kill -0 "$pid" 2>/dev/null || fail "the game ended"
        sleep 0.1
    done
    fail "no ${n}th $what tip in the log"
}
click() {  # window pixels
    xdotool mousemove --window "$wid" "$1" "$2" sleep 0.15 mousedown 1 sleep 0.1 mouseup 1
    echo "pressed $1,$2 ($3)"
}
pref() { sqlite3 "$db" "SELECT value FROM prefs WHERE key='$1';"; }

# 1. Level 1: the three taps at the finger's tip, then one drag across the screen.
start level1
for n in 1 2 3; do
    read -r x y name < <(tip finger "$n")
    sleep 1.5  # the loading overlay lifts (first) or the last piece flies off
    click "$x" "$y" "level 1 tap $n on $name"
done
sleep 1.5
[ "$(grep -c 'lesson tip: finger' "$log")" -eq 3 ] || fail "the finger moved other than three times"
grep -q "lesson: the tap lesson is done" "$log" || fail "the tap lesson did not end"
cx=$((WIDTH / 2)); cy=$((HEIGHT / 2))
xdotool mousemove --window "$wid" "$cx" "$cy" mousedown 1
for dx in 20 40 60 80 100 120; do xdotool mousemove --window "$wid" $((cx + dx)) "$cy" sleep 0.05; done
xdotool mouseup 1
echo "dragged from $cx,$cy"
sleep 1
grep -q "lesson: the drag lesson is done" "$log" || fail "the drag lesson did not end"
cp "$log" "$tmp/level1.kept"
stop
db=$(find "$data" -name prefs.db | head -n1)
[ -n "$db" ] || fail "no prefs.db in the data folder"

# 2. On to level 4 (no rate-us popup), then to the room by the home button, and the room lesson's arrows.
# The start coins pay for the lesson's colour.
sqlite3 "$db" "INSERT OR REPLACE INTO prefs VALUES('quillo.level',1,4),('quillo.rated',1,1);"
start room
sleep 6  # the puzzle is set up and its overlay lifts
# The HUD's home button: 360,150 reference units from the bottom left; the 1080x1920 reference kept whole.
scale=$(python3 -c "print(min($WIDTH/1080, $HEIGHT/1920))")
hx=$(python3 -c "print(round(360*$scale))"); hy=$(python3 -c "print(round($HEIGHT-150*$scale))")
click "$hx" "$hy" "the home button"
for n in 1 2 3; do
    read -r x y name < <(tip arrow "$n")
    sleep 1.5  # the overlay lifts (first) or the panel settles
    click "$x" "$y" "room lesson step $n on $name"
done
sleep 1.5
stop
echo "level 1 log, the lesson's lines:"; grep -E "lesson" "$tmp/level1.kept" | head -n 20
echo "room lesson steps logged:"; grep -o "OnStep1Enter\|OnEntry::RoomTutorialState\.[A-Z_0-9]*" "$tmp/room.log"
echo "quillo.tutorial_phase = $(pref quillo.tutorial_phase)"
echo "quillo.currentRoomColors = $(pref quillo.currentRoomColors)"
echo "coins = $(pref coins)"
[ "$(pref quillo.tutorial_phase)" = 1 ] || fail "the lesson's phase is not stored"
pref quillo.currentRoomColors | grep -qE '(^|;)[0-9]' || fail "no colour bought"
echo "ok"
