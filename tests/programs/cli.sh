#!/usr/bin/env bash
# The command line: --help lists the flags, bad flags fail with exit 2, --headless --frames N exits 0 and
# writes only inside --data-dir.
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

help="$("$game" --help)" || fail "--help exit code"
for flag in --help --headless --frames --data-dir --seed --quiet; do
    grep -q -- "$flag" <<<"$help" || fail "--help does not list $flag"
done

"$game" --no-such-flag >/dev/null 2>&1; [ $? -eq 2 ] || fail "unknown flag must exit 2"
"$game" --frames abc >/dev/null 2>&1; [ $? -eq 2 ] || fail "--frames abc must exit 2"
"$game" --frames >/dev/null 2>&1; [ $? -eq 2 ] || fail "--frames without value must exit 2"

HOME="$tmp/home" XDG_DATA_HOME= CUBEPUZZLE_DATA_DIR= \
    "$game" --headless --frames 30 --seed 7 --quiet --data-dir "$tmp/data" || fail "--headless --frames 30"
[ ! -e "$tmp/home/.local" ] || fail "wrote outside --data-dir"
HOME="$tmp/home" "$game" --headless --frames=5 --quiet --data-dir="$tmp/data" || fail "--frames=5 (= form)"
echo "ok"
