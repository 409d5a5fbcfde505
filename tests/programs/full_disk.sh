#!/usr/bin/env bash
# A save started on a full disk: the game plays on from the saved level with one warning, no error, and
# leaves the folder as it was (nothing moved aside); the next start, with room again, reads the save.
# A full disk is a file size limit for the game alone (its output goes through a pipe, which it spares).
# Usage: full_disk.sh <game binary>
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; [ -f "$tmp/out" ] && { echo "--- output:"; cat "$tmp/out"; }; exit 1; }

save="$tmp/save"
"$game" --headless --autoplay --levels 2 --quiet --data-dir "$save" >"$tmp/out" 2>&1 || fail "making the save"
before="$(cd "$save" && ls && sha256sum prefs.db)"

# 1 KiB: less than the save, so no file of the store may grow.
( trap '' XFSZ; ulimit -f 1 && exec "$game" --headless --autoplay --levels 5 --data-dir "$save" ) 2>&1 |
    cat >"$tmp/out"
status="${PIPESTATUS[0]}"
[ "$status" -eq 0 ] || fail "the run on a full disk exited with $status"
grep -q '^level 3: ' "$tmp/out" || fail "the saved level 3 was not read"
[ "$(grep -c '^\[warning\] Preferences' "$tmp/out")" -eq 1 ] || fail "one warning from the store expected"
grep -q "will not be kept" "$tmp/out" || fail "the warning says this run's progress is not kept"
grep -q '^\[error\] Preferences' "$tmp/out" && fail "no error from the store expected"
[ "$(cd "$save" && ls && sha256sum prefs.db)" = "$before" ] || fail "the save folder changed"

"$game" --headless --autoplay --levels 1 --data-dir "$save" >"$tmp/out" 2>&1 || fail "the run with room exited with $?"
grep -q '^level 3: ' "$tmp/out" || fail "the next start does not read the save"
grep -q '^\[\(warning\|error\)\] Preferences' "$tmp/out" && fail "the next start should open the store quietly"
echo "full disk: ok"
