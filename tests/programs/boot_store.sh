#!/bin/bash
# A short headless run boots the services in the first scene and leaves the new player's defaults in the
# preferences store of its data folder.
# Usage: boot_store.sh <game binary>
set -u
BIN="$1"
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT

fail() { echo "FAIL: $*"; echo "--- run output:"; cat "$DIR/out.txt"; exit 1; }

"$BIN" --headless --frames 5 --data-dir "$DIR/data" >"$DIR/out.txt" 2>&1 || fail "the run exited with $?"
grep -q "Services initialized!" "$DIR/out.txt" || fail "no \"Services initialized!\" in the log"

DB="$DIR/data/prefs.db"
[ -f "$DB" ] || fail "no store at $DB"

# Prints "kind|value" of a key (kind 1 int, 2 float, 3 string).
row() {
    if command -v sqlite3 >/dev/null 2>&1; then
        sqlite3 "$DB" "SELECT kind || '|' || value FROM prefs WHERE key = '$1';"
    else
        python3 -c "import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute('SELECT kind, value FROM prefs WHERE key = ?', (sys.argv[2],)).fetchone(); print('' if r is None else f'{r[0]}|{r[1]}')" "$DB" "$1"
    fi
}

expect() {  # key, expected "kind|value"
    local got
    got=$(row "$1")
    [ "$got" = "$2" ] || fail "key \"$1\" holds \"$got\", expected \"$2\""
}

expect IABTCF_EnableAdvertiserConsentMode "3|true"
expect quillo.level "1|1"
expect quillo.hints "1|3"          # StartHintsValue of content/config/GameMeta.json
expect quillo.undos "1|3"          # StartShuffleValue
expect coins "1|300"               # StartCoins
expect quillo.games_played "1|0"
expect PURCHASES_AND_RATING_UNLOCKED "1|1"
expect STICKERS_UNLOCKED "1|1"
expect LAST_FREE_CHEST_OPEN "3|0"
expect quillo.sounds "1|1"
expect quillo.vibra "1|1"
first=$(row firstLaunch)
[[ "$first" =~ ^3\|[0-9]{10}$ ]] || fail "firstLaunch holds \"$first\", expected the start time as text"

# A second start keeps the stored values and writes the consent flag again.
"$BIN" --headless --frames 2 --data-dir "$DIR/data" >"$DIR/out.txt" 2>&1 || fail "the second run exited with $?"
[ "$(row firstLaunch)" = "$first" ] || fail "firstLaunch changed on the second start"
expect IABTCF_EnableAdvertiserConsentMode "3|true"

# Damaged values (wrong kinds, texts that are no number, counters at the int range's edge) are errors or
# warnings naming the key; the run goes on and every other stored value stays.
python3 - "$DB" <<'PY' || fail "could not damage the store"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key, kind, value in [("coins", 3, "lots"), ("quillo.level", 1, 2147483647), ("firstLaunch", 3, "nan"),
                         ("quillo.undos", 1, -2147483648), ("CURRENT_SPECIAL_LEVEL_IDX", 1, -7),
                         ("revenue10VideoAds", 3, "inf"), ("quillo.gift_progress", 2, 1.5)]:
    db.execute("UPDATE prefs SET kind = ?, value = ? WHERE key = ?", (kind, value, key))
db.commit()
PY
"$BIN" --headless --frames 5 --data-dir "$DIR/data" >"$DIR/out.txt" 2>&1 || fail "the damaged-store run exited with $?"
for key in coins firstLaunch revenue10VideoAds quillo.gift_progress; do
    grep -q "\"$key\"" "$DIR/out.txt" || fail "no message names the damaged key \"$key\""
done
expect coins "1|300"
expect quillo.level "1|2147483647"
expect quillo.undos "1|-2147483648"
expect quillo.hints "1|3"
expect STICKERS_UNLOCKED "1|1"
[[ "$(row firstLaunch)" =~ ^3\|[0-9]{10}$ ]] || fail "firstLaunch was not reset to a start time"
echo "boot store: ok"
