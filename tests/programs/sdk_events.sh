#!/usr/bin/env bash
# Thirty levels by the bot, taking a hint every other level so that videos pay out once the stock is
# spent, leave an SDK event log whose records are in order and complete, with no account value in clear.
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out="$("$game" --headless --autoplay --levels 30 --hint-every 2 --quiet --data-dir "$tmp/data")" ||
    { echo "$out"; fail "the run exited with $?"; }
[ -f "$tmp/data/sdk-events.jsonl" ] || fail "no sdk-events.jsonl in the data folder"
python3 "$here/lib/check_sdk_events.py" "$tmp/data/sdk-events.jsonl" "$here/../../content/config/sdk.json" ||
    fail "the event log is not in order"
"$game" --headless --hint-every 2 --frames 1 >/dev/null 2>&1; [ $? -eq 2 ] || fail "--hint-every without --autoplay must exit 2"
echo "ok"
