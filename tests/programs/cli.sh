#!/usr/bin/env bash
# The command line: --help (-h) lists the flags, bad flags and flags that do not apply to the chosen mode fail
# with exit 2, --headless --frames N exits 0 and writes only inside --data-dir.
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

help="$("$game" --help)" || fail "--help exit code"
for flag in --help --headless --frames --data-dir --seed --quiet; do
    grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done

"$game" -h | grep -q -- "--data-dir" || fail "-h must list the flags"
for flag in --verbose --autoplay --levels --level --screenshot; do
    grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done

# Flags that do not apply to the mode the others choose are refused with a line naming them, exit 2.
refused() {  # expected text, then the flags
    local want=$1 out
    shift
    out="$("$game" "$@" --data-dir "$tmp/refused" 2>&1)"
    [ $? -eq 2 ] || fail "\"$*\" must exit 2"
    grep -qF -- "$want" <<<"$out" || fail "\"$*\" said \"$out\", expected \"$want\""
    ! grep -q "Services initialized" <<<"$out" || fail "\"$*\" started the game"
}
refused "--autoplay needs --headless" --autoplay
refused "cannot be combined with --level" --headless --autoplay --level 3
refused "cannot be combined with --scene" --headless --autoplay --scene Fixture
refused "takes no --frames" --headless --autoplay --frames 10
refused "--levels applies only with --autoplay" --headless --levels 3
refused "--screenshot needs --frames" --screenshot "$tmp/shot.png"
refused "a headless run draws no pixels" --headless --frames 3 --screenshot "$tmp/shot.png"
refused "--level and --scene" --level 2 --scene Fixture
refused "--quiet and --verbose" --headless --frames 1 --quiet --verbose
[ ! -e "$tmp/shot.png" ] || fail "a refused run wrote a screenshot"

# Without a display, a screenshot run is told how to get one (not to use --headless, which draws nothing).
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 3 --screenshot "$tmp/shot.png" \
    --data-dir "$tmp/refused" 2>&1)"
[ $? -eq 1 ] || fail "a screenshot run without a display must exit 1"
grep -qF "xvfb-run -a ./play --frames N --screenshot FILE" <<<"$out" || fail "no-display advice: \"$out\""

"$game" --no-such-flag >/dev/null 2>&1; [ $? -eq 2 ] || fail "unknown flag must exit 2"
"$game" --frames abc >/dev/null 2>&1; [ $? -eq 2 ] || fail "--frames abc must exit 2"
"$game" --frames >/dev/null 2>&1; [ $? -eq 2 ] || fail "--frames without value must exit 2"

HOME="$tmp/home" XDG_DATA_HOME= CUBEPUZZLE_DATA_DIR= \
    "$game" --headless --frames 30 --seed 7 --quiet --data-dir "$tmp/data" || fail "--headless --frames 30"
[ ! -e "$tmp/home/.local" ] || fail "wrote outside --data-dir"
HOME="$tmp/home" "$game" --headless --frames=5 --quiet --data-dir="$tmp/data" || fail "--frames=5 (= form)"
echo "ok"
