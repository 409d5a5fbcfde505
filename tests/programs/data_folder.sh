#!/usr/bin/env bash
# The data folder: a bot run given none plays in a fresh temporary folder and leaves the player's save as it
# was; a save in a folder the game may not write is read and the run keeps nothing, with one warning; a file
# or an uncreatable path as --data-dir is exit 2; a second copy on one folder refuses to start, and a lock
# left by a killed run does not block the next.
set -u
game="$1"
tmp="$(mktemp -d)"
first=""
cleanup() {
    [ -n "$first" ] && kill -9 "$first" 2>/dev/null
    chmod -R u+w "$tmp" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$tmp/out" ] && { echo "--- output:"; cat "$tmp/out"; }; exit 1; }
level() { python3 -c "import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute(\"SELECT value FROM prefs WHERE key='quillo.level'\").fetchone(); print(r[0] if r else '')" "$1"; }

# A player's save at level 3 in the default data folder.
home="$tmp/home"
save="$home/.local/share/cubepuzzle"
HOME="$home" XDG_DATA_HOME= CUBEPUZZLE_DATA_DIR= "$game" --headless --autoplay --levels 2 --quiet \
    --data-dir "$save" >"$tmp/out" 2>&1 || fail "making the save"
[ "$(level "$save/prefs.db")" = 3 ] || fail "the save should be at level 3"
before="$(cd "$save" && sha256sum prefs.db sdk-events.jsonl)"

# 4. --autoplay without --data-dir: a fresh folder, said in one line, removed at exit; the save untouched.
HOME="$home" XDG_DATA_HOME= CUBEPUZZLE_DATA_DIR= TMPDIR="$tmp" "$game" --headless --autoplay --levels 1 \
    >"$tmp/out" 2>&1 || fail "autoplay without --data-dir exited with $?"
[ "$(grep -c 'fresh temporary folder' "$tmp/out")" -eq 1 ] || fail "one line names the temporary folder"
grep -q '^level 1: ' "$tmp/out" || fail "the bot starts a fresh game at level 1, not on the save"
[ "$(cd "$save" && sha256sum prefs.db sdk-events.jsonl)" = "$before" ] || fail "the player's save changed"
ls "$tmp" | grep -q cubepuzzle-autoplay && fail "the temporary folder was left behind"

# 6. A file, or a path under a file, as --data-dir: one clear line, exit 2, the file untouched.
echo "not a folder" >"$tmp/afile"
"$game" --headless --frames 1 --data-dir "$tmp/afile" >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "a file as --data-dir must exit 2"
grep -q "is not a folder" "$tmp/out" || fail "no message says the --data-dir is not a folder"
"$game" --headless --frames 1 --data-dir "$tmp/afile/sub" >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "an uncreatable --data-dir must exit 2"
grep -q "cannot create the data folder $tmp/afile/sub" "$tmp/out" || fail "no message names the uncreatable folder"
[ "$(cat "$tmp/afile")" = "not a folder" ] || fail "the file given as --data-dir changed"

# 6, 12. A save in a folder that may not be written: read (the bot goes on at level 3), one warning, nothing
# changed. Root may write anything, so as root the game runs as nobody on a folder root owns.
ro="$tmp/readonly"
cp -r "$save" "$ro"
rm -f "$ro/cubepuzzle.lock"
as=()
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
        # nobody may not reach the checkout (a private clone): it runs a copy of the game and its content.
        mkdir "$tmp/nobody"
        cp "$game" "$tmp/nobody/cubepuzzle"
        cp -r "$(dirname "$0")/../../content" "$tmp/nobody/content"
        chmod -R a+rX "$tmp/nobody"
        game="$tmp/nobody/cubepuzzle"
        export CUBEPUZZLE_CONTENT_DIR="$tmp/nobody/content"
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        chmod 755 "$tmp" "$ro"
    else
        echo "SKIP read-only folder: running as root without setpriv"
        ro=""
    fi
fi
if [ -n "$ro" ]; then
    chmod 444 "$ro"/*
    chmod 555 "$ro"
    snapshot="$(ls -la --time-style=+%s "$ro" | sed 1d; cd "$ro" && sha256sum *)"
    HOME="$tmp" "${as[@]}" "$game" --headless --autoplay --levels 1 --data-dir "$ro" >"$tmp/out" 2>&1 ||
        fail "the read-only run exited with $?"
    grep -q '^level 3: ' "$tmp/out" || fail "the saved level 3 was not read"
    [ "$(grep -c '^\[warning\]' "$tmp/out")" -eq 1 ] || fail "exactly one warning expected"
    grep -q "will not be kept" "$tmp/out" || fail "the warning says this run's progress is not kept"
    grep -q '^\[error\]' "$tmp/out" && fail "no error expected"
    [ "$(ls -la --time-style=+%s "$ro" | sed 1d; cd "$ro" && sha256sum *)" = "$snapshot" ] ||
        fail "the read-only folder changed"
    echo "read-only folder: ran as ${as[*]:-$(id -un)}"
fi

# 14. Two copies on one folder: the second refuses with a clear message while the first runs.
shared="$tmp/shared"
"$game" --headless --data-dir "$shared" >"$tmp/first" 2>&1 &
first=$!
for _ in $(seq 100); do grep -q "Services initialized!" "$tmp/first" && break; sleep 0.1; done
grep -q "Services initialized!" "$tmp/first" || fail "the first copy did not start"
"$game" --headless --frames 5 --data-dir "$shared" >"$tmp/out" 2>&1
[ $? -eq 2 ] || fail "the second copy must refuse to start (exit 2)"
grep -q "another copy of the game is running on the data folder $shared" "$tmp/out" ||
    fail "the refusal names the folder"
grep -q "Services initialized!" "$tmp/out" && fail "the second copy booted the game"
# A killed run leaves no lock behind.
kill -9 "$first"
wait "$first" 2>/dev/null
first=""
"$game" --headless --frames 5 --data-dir "$shared" >"$tmp/out" 2>&1 || fail "the run after a killed one exited with $?"
echo "data folder: ok"
